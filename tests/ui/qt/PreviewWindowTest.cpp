// The Qt preview window as a user handles it: the picture fitted, the wheel zooming about
// the cursor, a drag moving it, a double click fitting again, a message in its place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "ui/qt/PreviewWindowQt.h"

namespace {

std::shared_ptr<const PictureList> OneLine() {
    auto list = std::make_shared<PictureList>();
    list->BeginLayer({});
    Primitive line;
    line.a = {0, 0}, line.b = {100, 50};
    line.paint.rgb = 0xC0C000;
    list->Draw(line);
    return list;
}

void Mouse(QWidget &w, QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

// Pixels of the line's cyan in the window's picture.
int CyanPixels(QWidget &w) {
    const QImage image = w.grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() < 100 && c.green() > 120 && c.blue() > 120;
        }
    return n;
}

}  // namespace

TEST(PreviewWindowQt, WheelDragDoubleClickAndMessage) {
    PreviewWindowQt window(u"");
    window.resize(400, 300);
    window.show();
    window.ShowPicture(nullptr, OneLine());
    const PreviewView &view = window.View();
    EXPECT_TRUE(view.Fitted());
    EXPECT_NEAR(view.Scale(), 3.7, 1e-9);  // 370 px of room for 100 units
    EXPECT_GT(CyanPixels(window), 100);

    // The drawing point under the cursor stays there.
    const QPointF at(250, 120);
    const Pt under = view.ToDrawing(at.x(), at.y());
    QWheelEvent wheel(at, window.mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &wheel);
    EXPECT_NEAR(view.Scale(), 3.7 * 1.25, 1e-9);
    EXPECT_NEAR(view.ToWindow(under).x, at.x(), 1e-9);
    EXPECT_NEAR(view.ToWindow(under).y, at.y(), 1e-9);
    EXPECT_FALSE(view.Fitted());

    Mouse(window, QEvent::MouseButtonPress, {100, 100});
    Mouse(window, QEvent::MouseMove, {130, 90});
    Mouse(window, QEvent::MouseButtonRelease, {130, 90});
    Mouse(window, QEvent::MouseMove, {200, 200});  // released: no more moving
    EXPECT_NEAR(view.ToWindow(under).x, at.x() + 30, 1e-9);
    EXPECT_NEAR(view.ToWindow(under).y, at.y() - 10, 1e-9);

    Mouse(window, QEvent::MouseButtonDblClick, {10, 10});
    EXPECT_TRUE(view.Fitted());
    EXPECT_NEAR(view.Scale(), 3.7, 1e-9);

    window.ShowMessage(u"寸法線を作図するには計測点が２つ以上必要です。\n取得した点: 0 点");
    EXPECT_EQ(CyanPixels(window), 0);
    window.ShowPicture(nullptr, OneLine());
    EXPECT_GT(CyanPixels(window), 100);
}
