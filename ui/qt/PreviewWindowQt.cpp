// The preview window's events: each one changes the view or the content and repaints.
#include "ui/qt/PreviewWindowQt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "render/PictureCanvas.h"
#include "render/PreviewLists.h"
#include "ui/qt/PicturePainterQt.h"

namespace {

constexpr int kMessageMargin = 12;  // pixels around the message text

}  // namespace

void PaintPreview(QPainter &painter, const PreviewView &view, const PictureList *selection,
                  const PictureList *figure) {
    painter.fillRect(0, 0, view.Width(), view.Height(), Qt::white);
    QtCanvas canvas(painter);
    for (const PictureList *list : {selection, figure})
        if (list) PaintPicture(*list, view, canvas);
}

PreviewWindowQt::PreviewWindowQt(QWidget *parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("プレビュー"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(480, 400);
    view_.Resize(width(), height());
}

void PreviewWindowQt::ShowPicture(std::shared_ptr<const PictureList> selection,
                                  std::shared_ptr<const PictureList> figure) {
    selection_ = std::move(selection), figure_ = std::move(figure);
    message_.clear();
    static const PictureList kNone;
    view_.SetExtent(PictureExtent(selection_ ? *selection_ : kNone, figure_ ? *figure_ : kNone));
    update();
}

void PreviewWindowQt::ShowMessage(const std::u16string &message) {
    message_ = message;
    update();
}

void PreviewWindowQt::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (message_.empty()) {
        PaintPreview(painter, view_, selection_.get(), figure_.get());
        return;
    }
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(
        rect().adjusted(kMessageMargin, kMessageMargin, -kMessageMargin, -kMessageMargin),
        Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdU16String(message_));
}

void PreviewWindowQt::resizeEvent(QResizeEvent *) {
    view_.Resize(width(), height());
}

void PreviewWindowQt::wheelEvent(QWheelEvent *event) {
    const QPointF at = event->position();
    view_.Wheel(event->angleDelta().y(), at.x(), at.y());
    update();
}

void PreviewWindowQt::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragFrom_ = event->position();
}

void PreviewWindowQt::mouseMoveEvent(QMouseEvent *event) {
    if (!dragging_) return;
    const QPointF at = event->position();
    view_.Pan(at.x() - dragFrom_.x(), at.y() - dragFrom_.y());
    dragFrom_ = at;
    update();
}

void PreviewWindowQt::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void PreviewWindowQt::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    view_.Fit();
    update();
}
