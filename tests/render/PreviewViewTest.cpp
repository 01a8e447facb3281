// The preview's view with worked numbers: fitting with the margin, the wheel zooming about
// the cursor, dragging, resizing, and a new extent that refits only a view left fitted.
#include <gtest/gtest.h>

#include "render/PreviewView.h"

namespace {

Box BoxOf(double x0, double y0, double x1, double y1) {
    Box b;
    b.Add({x0, y0}), b.Add({x1, y1});
    return b;
}

void ExpectAt(const PreviewView &view, Pt drawing, double x, double y) {
    const Pt w = view.ToWindow(drawing);
    EXPECT_NEAR(w.x, x, 1e-9);
    EXPECT_NEAR(w.y, y, 1e-9);
}

}  // namespace

TEST(PreviewView, FitsTheExtentInsideTheMarginCentred) {
    struct Case {
        const char *what;
        Box extent;
        int width, height;
        double scale;
        Pt corner;    // the extent's lower left corner
        double x, y;  // where it lands
    };
    const Case cases[] = {
        // 400 x 300: margin 15 on every side; 370 x 270 of room. 1000 x 500 is held by its
        // width: 0.37 px per unit, 185 px high, 57.5 px above and below.
        {"wide", BoxOf(0, 0, 1000, 500), 400, 300, 0.37, {0, 0}, 15, 300 - 57.5},
        // 100 x 1000 by its height: 0.27, 27 px wide, centred at 200.
        {"tall", BoxOf(-50, 0, 50, 1000), 400, 300, 0.27, {-50, 0}, 200 - 13.5, 285},
        // A horizontal line: its width alone sets the scale, centred on its y.
        {"line", BoxOf(10, 5, 20, 5), 200, 100, 19, {10, 5}, 5, 50},
        // A point (or nothing): one pixel per unit, centred.
        {"point", BoxOf(7, 7, 7, 7), 200, 100, 1, {7, 7}, 100, 50},
        {"empty", Box{}, 200, 100, 1, {0, 0}, 100, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PreviewView view;
        view.Resize(c.width, c.height);
        view.SetExtent(c.extent);
        EXPECT_NEAR(view.Scale(), c.scale, 1e-12);
        ExpectAt(view, c.corner, c.x, c.y);
        EXPECT_TRUE(view.Fitted());
    }
}

TEST(PreviewView, WheelZoomsAboutTheCursorDragMovesDoubleClickFits) {
    PreviewView view;
    view.Resize(400, 300);
    view.SetExtent(BoxOf(0, 0, 1000, 500));  // 0.37 px per unit, (0, 0) at (15, 242.5)
    // The cursor at (200, 100) is over drawing point ((200-15)/0.37, (242.5-100)/0.37).
    const Pt under = view.ToDrawing(200, 100);
    EXPECT_NEAR(under.x, 500, 1e-9);
    EXPECT_NEAR(under.y, 385.13513513513513, 1e-9);
    view.Wheel(120, 200, 100);  // one notch in: 1.25 times
    EXPECT_NEAR(view.Scale(), 0.4625, 1e-12);
    ExpectAt(view, under, 200, 100);
    ExpectAt(view, {0, 0}, 200 - 500 * 0.4625, 100 + under.y * 0.4625);
    EXPECT_FALSE(view.Fitted());
    view.Wheel(-240, 200, 100);  // two out: 0.4625 / 1.5625
    EXPECT_NEAR(view.Scale(), 0.296, 1e-12);
    ExpectAt(view, under, 200, 100);

    view.Pan(30, -20);
    ExpectAt(view, under, 230, 80);
    // Resizing a moved view keeps the drawing point at the centre there.
    const Pt centre = view.ToDrawing(200, 150);
    view.Resize(600, 500);
    ExpectAt(view, centre, 300, 250);
    EXPECT_NEAR(view.Scale(), 0.296, 1e-12);
    // A new picture does not undo the user's zoom.
    view.SetExtent(BoxOf(0, 0, 10, 10));
    ExpectAt(view, centre, 300, 250);

    view.Fit();  // 600 x 500: margin 25, 450 of room for 10 units
    EXPECT_NEAR(view.Scale(), 45, 1e-12);
    ExpectAt(view, {5, 5}, 300, 250);
    // Fitted again, a resize and a new picture fit.
    view.Resize(200, 100);  // margin 5: 90 / 10
    EXPECT_NEAR(view.Scale(), 9, 1e-12);
    view.SetExtent(BoxOf(0, 0, 1, 100));
    EXPECT_NEAR(view.Scale(), 0.9, 1e-12);
    ExpectAt(view, {0.5, 50}, 100, 50);
}

TEST(PreviewView, ZoomStopsShortOfLosingThePicture) {
    PreviewView view;
    view.Resize(100, 100);
    view.SetExtent(BoxOf(0, 0, 1, 1));
    for (int k = 0; k < 400; ++k) view.Wheel(1200, 50, 50);
    EXPECT_LE(view.Scale(), 1e12);
    const Pt p = view.ToDrawing(50, 50);
    EXPECT_NEAR(p.x, 0.5, 1e-9);
    for (int k = 0; k < 800; ++k) view.Wheel(-1200, 50, 50);
    EXPECT_GE(view.Scale(), 1e-12);
    view.Zoom(0, 1, 1);  // no factor: no change
    EXPECT_GE(view.Scale(), 1e-12);
}
