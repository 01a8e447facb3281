// The preview window's events: each one changes the view or the content and paints anew.
#include "ui/qt/PreviewWindowQt.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include "render/PreviewLists.h"
#include "ui/WindowPlacement.h"
#include "ui/qt/PicturePainterQt.h"

namespace {

constexpr int kMessageMargin = 12;  // pixels around the message text
// Painting between two looks at the events. The next slice follows the events at once (no
// timer's gap, unlike the Win32 window's), so a short slice costs the paint little and keeps
// a key's wait short on a busy machine.
constexpr int kSliceMilliseconds = 8;
constexpr size_t kSlicePrimitives = 2048;  // painted between two looks at the clock

}  // namespace

void PaintPreview(QPainter &painter, const PreviewView &view, const PictureList *selection,
                  const PictureList *figure) {
    // The whole view is whitened first. The selection is drawn before the figure, so the figure
    // lies on top.
    painter.fillRect(0, 0, view.Width(), view.Height(), Qt::white);
    QtCanvas canvas(painter);
    for (const PictureList *list : {selection, figure})
        if (list) PaintPicture(*list, view, canvas);
}

PreviewWindowQt::PreviewWindowQt(std::u16string exchangePath, QWidget *dialog)
    : QWidget(dialog, Qt::Window), PreviewWindowBase(std::move(exchangePath)) {
    setWindowTitle(QStringLiteral("プレビュー"));
    // paintEvent covers the window with image_, which Restart keeps at the window's size, so Qt
    // need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // The timer is single-shot and Slice starts it again for each further slice, so slices never
    // overlap.
    slices_.setSingleShot(true);
    connect(&slices_, &QTimer::timeout, this, &PreviewWindowQt::Slice);
    resize(480, 400);
    view_.Resize(width(), height());
}

void PreviewWindowQt::Open() {
    if (QWidget *dialog = parentWidget()) {
        const QRect d = dialog->frameGeometry();
        const QScreen *screen = dialog->screen();
        // Without a screen, a huge area starting at the dialog's corner lets the first candidate,
        // to the dialog's right, always fit.
        const QRect work =
            screen ? screen->availableGeometry() : QRect(d.topLeft(), QSize(1 << 20, 1 << 20));
        // Before the first show the frame may not yet include the decorations, so the size is at
        // least the client size.
        const QSize frame = frameGeometry().size().expandedTo(size());
        const PixelRect placed = PlaceBeside({d.x(), d.y(), d.width(), d.height()},
                                             {0, 0, frame.width(), frame.height()},
                                             {work.x(), work.y(), work.width(), work.height()});
        move(placed.x, placed.y);
    }
    show();
    // Where the window system gives a new window the keyboard anyway, it goes back.
    if (QWidget *dialog = parentWidget()) dialog->activateWindow();
}

void PreviewWindowQt::closeEvent(QCloseEvent *event) {
    QWidget::closeEvent(event);
    if (closed_) closed_();
}

void PreviewWindowQt::Deliver(PreviewContent content) {
    // The queued call runs Show on the window's own thread from its event loop. The content is
    // moved into the lambda and moved again into Show.
    QMetaObject::invokeMethod(
        this, [this, content = std::move(content)]() mutable { Show(std::move(content)); },
        Qt::QueuedConnection);
}

void PreviewWindowQt::Restart() {
    // A new image is made only when the size has changed; otherwise the old one is whitened and
    // reused.
    if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    // While a message is shown, nothing is drawn into the image, and paintEvent writes the message
    // over the white.
    progress_.Start({content_.message.empty() ? content_.selection.get() : nullptr,
                     content_.message.empty() ? content_.figure.get() : nullptr});
    Slice();
}

void PreviewWindowQt::Slice() {
    {
        QPainter painter(&image_);
        QtCanvas canvas(painter);
        QElapsedTimer clock;
        clock.start();
        // Each Continue paints up to 2048 primitives. The slice ends when Continue reports the
        // drawing finished or 8 ms have passed.
        while (!progress_.Continue(view_, canvas, kSlicePrimitives) &&
               clock.elapsed() < kSliceMilliseconds) {
        }
    }
    // The painter's scope has closed by now, so the image is complete for update's paint.
    update();
    // A zero-length single-shot timer fires once the pending events are handled, so input is
    // served between slices.
    if (!progress_.Done()) slices_.start(0);
}

void PreviewWindowQt::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
    if (content_.message.empty()) return;
    painter.setPen(Qt::black);
    painter.drawText(
        rect().adjusted(kMessageMargin, kMessageMargin, -kMessageMargin, -kMessageMargin),
        Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdU16String(content_.message));
}

void PreviewWindowQt::resizeEvent(QResizeEvent *) {
    view_.Resize(width(), height());
    Restart();
}

void PreviewWindowQt::wheelEvent(QWheelEvent *event) {
    const QPointF at = event->position();
    view_.Wheel(event->angleDelta().y(), at.x(), at.y());
    Restart();
}

void PreviewWindowQt::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragFrom_ = event->position();
}

void PreviewWindowQt::mouseMoveEvent(QMouseEvent *event) {
    if (!dragging_) return;
    const QPointF at = event->position();
    // dragFrom_ moves on with each event, so each event pans only by its own step.
    view_.Pan(at.x() - dragFrom_.x(), at.y() - dragFrom_.y());
    dragFrom_ = at;
    Restart();
}

void PreviewWindowQt::mouseReleaseEvent(QMouseEvent *event) {
    // Only the left button ends a drag, matching mousePressEvent, which starts drags only with the
    // left button.
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void PreviewWindowQt::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    // Fit resets the view, and Restart paints it from the beginning at the new scale.
    view_.Fit();
    Restart();
}
