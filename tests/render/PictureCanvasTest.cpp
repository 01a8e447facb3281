// The picture placed on a window's pixels: what the canvas gets for lines, arcs, fills,
// dots and texts inside, across and outside the window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/PictureCanvas.h"

namespace {

// One record per canvas call. The disc radius is kept in height, so dot tests read the radius from
// there.
struct Call {
    std::string what;
    std::vector<Pt> points;
    std::vector<size_t> ends;
    bool closed = false;
    double height = 0, length = 0, angle = 0;
};

// Keeps the calls in the order the painter makes them. Paint, colour and text arguments are
// dropped, so only the geometry is compared.
class RecordingCanvas : public Canvas {
public:
    std::vector<Call> calls;
    void Stroke(std::span<const Pt> points, bool closed, const Paint &) override {
        calls.push_back({"stroke", {points.begin(), points.end()}, {}, closed});
    }
    void Fill(std::span<const Pt> points, std::span<const size_t> ends, int) override {
        calls.push_back({"fill", {points.begin(), points.end()}, {ends.begin(), ends.end()}});
    }
    void Disc(Pt centre, double radius, int) override {
        // The aggregate order puts radius into height.
        calls.push_back({"disc", {centre}, {}, false, radius});
    }
    void Text(Pt base, double angle, double height, double length, std::u16string_view,
              int) override {
        // The arguments arrive as angle, height, length but are stored in the field order height,
        // length, angle.
        calls.push_back({"text", {base}, {}, false, height, length, angle});
    }
};

// A 200 x 100 window fitted to a box of the same size: 0.9 px per unit.
PreviewView Window() {
    // With a margin of 5 px there are 190 x 90 px of room. The 90 px height holds the scale, so
    // 200 units of width take 180 px, centred.
    PreviewView view;
    view.Resize(200, 100);
    Box box;
    box.Add({0, 0}), box.Add({200, 100});
    view.SetExtent(box);
    return view;
}

// Puts the primitive alone in one layer with the default key and paints the list once, returning
// every call made.
std::vector<Call> Paint1(const Primitive &p, const PreviewView &view) {
    PictureList list;
    list.BeginLayer({});
    list.Draw(p);
    RecordingCanvas canvas;
    PaintPicture(list, view, canvas);
    return canvas.calls;
}

Primitive LineFrom(Pt a, Pt b) {
    Primitive p;
    p.kind = Primitive::Line;
    p.a = a, p.b = b;
    return p;
}

}  // namespace

TEST(PictureCanvas, LinesAreClippedNearTheWindowAndDroppedOutside) {
    // The view of a 200 x 100 box in a 2000 x 1000 window: margin 50, 9 px per unit.
    PreviewView view;
    view.Resize(2000, 1000);
    Box box;
    box.Add({0, 0}), box.Add({200, 100});
    view.SetExtent(box);
    ASSERT_NEAR(view.Scale(), 9, 1e-12);
    // 200 units at 9 px are 1800 px wide, centred in 2000, which leaves 100 px on the left.
    ASSERT_NEAR(view.ToWindow({0, 0}).x, 100, 1e-9);

    // Inside: the two window points as they are.
    auto calls = Paint1(LineFrom({0, 0}, {200, 100}), view);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].points.size(), 2u);
    // x 200 lands at 100 + 1800. y is flipped: the 900 px height starts at 50, so y 100 is the top
    // edge, y 50.
    EXPECT_NEAR(calls[0].points[1].x, 1900, 1e-9);
    EXPECT_NEAR(calls[0].points[1].y, 50, 1e-9);
    // Far across: cut at 16 px beyond the window's edges.
    calls = Paint1(LineFrom({-1e9, 50}, {1e9, 50}), view);
    // y 50 maps to window y 500, inside, so only the ends are cut.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].points[0].x, -16, 1e-6);
    EXPECT_NEAR(calls[0].points[1].x, 2016, 1e-6);
    // Outside: nothing.
    EXPECT_TRUE(Paint1(LineFrom({-1000, -1000}, {-900, 1000}), view).empty());
}

TEST(PictureCanvas, ArcsAreFlattenedToAFifthOfAPixel) {
    for (double r : {0.01, 1.0, 30.0, 95.0}) {
        SCOPED_TRACE(r);
        PreviewView view;
        view.Resize(200, 200);
        Box box;
        box.Add({-1, -1}), box.Add({1, 1});
        view.SetExtent(box);  // 90 px per unit about (100, 100)
        Primitive circle;
        circle.kind = Primitive::Circle;
        // r / 90 drawing units are r pixels at 90 px per unit.
        circle.r = r / 90;
        const auto calls = Paint1(circle, view);
        ASSERT_EQ(calls.size(), 1u);
        const std::vector<Pt> &pts = calls[0].points;
        EXPECT_TRUE(calls[0].closed);
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
            const Pt mid{(pts[k].x + pts[k + 1].x) / 2, (pts[k].y + pts[k + 1].y) / 2};
            // The midpoint of each chord may fall short of the circle by at most 0.2 px. For r
            // 0.01 the whole circle is under a pixel and is still drawn.
            EXPECT_LE(r - std::hypot(mid.x - 100, mid.y - 100), 0.2 + 1e-9) << k;
        }
        // The point count stays bounded even for the largest radius.
        EXPECT_LE(pts.size(), 4097u);
    }
}

TEST(PictureCanvas, FillsAreClippedRingByRing) {
    PreviewView view = Window();
    // A ring: the outer square far beyond the window, a hole inside it.
    Primitive ring;
    ring.kind = Primitive::Path;
    ring.paint.filled = true;
    auto square = [&](double c, double h, bool reversed) {
        const Pt corners[4] = {{c - h, c - h}, {c + h, c - h}, {c + h, c + h}, {c - h, c + h}};
        // Walking the corners backwards gives the hole the opposite winding.
        for (int k = 0; k < 4; ++k) ring.path.Set().To(corners[reversed ? 3 - k : k]);
        ring.path.Set().Close();
    };
    square(50, 1e7, false);
    square(50, 10, true);
    const auto calls = Paint1(ring, view);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].ends.size(), 2u);
    for (const Pt &p : calls[0].points) {
        // The frame is the 200 x 100 window widened by 16 px on every side.
        EXPECT_GE(p.x, -16 - 1e-9);
        EXPECT_LE(p.x, 216 + 1e-9);
        EXPECT_GE(p.y, -16 - 1e-9);
        EXPECT_LE(p.y, 116 + 1e-9);
    }
    EXPECT_EQ(calls[0].ends[0], 4u);  // the outer square is the frame
    // ends are running totals: 4 points for the frame, then 4 more for the hole.
    EXPECT_EQ(calls[0].ends[1], 8u);  // the hole as it was
    // Wholly outside: no call.
    Primitive away = ring;
    // A shift of 1e8 units, about 9e7 px, puts both rings past the frame's right side.
    for (PathStep &s : away.path.Set().steps) s.to.x += 1e8;
    EXPECT_TRUE(Paint1(away, view).empty());
}

TEST(PictureCanvas, TextsAndDotsInPixelsOrLeftOut) {
    const PreviewView view = Window();
    Primitive text;
    text.kind = Primitive::Text;
    text.text = TextRun{{10, 20}, 30, 8, 8, 0, 40, u"2500"};
    auto calls = Paint1(text, view);
    ASSERT_EQ(calls.size(), 1u);
    const double s = view.Scale();
    // Height and length are scaled by the view's 0.9 px per unit.
    EXPECT_NEAR(calls[0].height, 8 * s, 1e-9);
    EXPECT_NEAR(calls[0].length, 40 * s, 1e-9);
    // The angle passes through unscaled.
    EXPECT_EQ(calls[0].angle, 30);
    EXPECT_NEAR(calls[0].points[0].x, view.ToWindow({10, 20}).x, 1e-9);

    Primitive speck = text;
    // At 0.4 px the text is dropped.
    speck.text.Set().height = 0.4 / s;  // under half a pixel
    EXPECT_TRUE(Paint1(speck, view).empty());
    Primitive away = text;
    away.text.Set().base = {-200, 20};  // 40 long: ends far left of the window
    EXPECT_TRUE(Paint1(away, view).empty());

    Primitive dot;
    dot.kind = Primitive::Dot;
    dot.a = {100, 50}, dot.r = 2.5;
    calls = Paint1(dot, view);
    ASSERT_EQ(calls.size(), 1u);
    // The dot radius is not scaled: 2.5 stays 2.5.
    EXPECT_EQ(calls[0].height, 2.5);
    // x 1000 maps to 10 + 900 = 910 px, past 216.
    dot.a = {1000, 50};
    EXPECT_TRUE(Paint1(dot, view).empty());
}

TEST(PictureCanvas, PaintingInSlicesPaintsWhatOnePaintDoes) {
    const PreviewView view = Window();
    PictureList first, second, empty;
    for (int k = 0; k < 7; ++k) {
        // Seven layers whose keys cycle through three values, one vertical line each.
        first.BeginLayer({true, 0, k % 3});
        first.Draw(LineFrom({k * 10.0, 0}, {k * 10.0, 50}));
    }
    second.BeginLayer({});
    for (int k = 0; k < 5; ++k) second.Draw(LineFrom({0, k * 10.0}, {100, k * 10.0}));
    RecordingCanvas whole;
    // The empty list adds no calls to the whole painting.
    for (const PictureList *list : {&first, &empty, &second}) PaintPicture(*list, view, whole);
    for (size_t slice : {1u, 3u, 100u}) {
        SCOPED_TRACE(slice);
        RecordingCanvas sliced;
        PaintProgress progress;
        // The null entry and the empty list are passed to the progress and still leave the same
        // calls.
        progress.Start({&first, nullptr, &empty, &second});
        int slices = 0;
        while (!progress.Continue(view, sliced, slice)) ++slices;
        EXPECT_TRUE(progress.Done());
        // Twelve primitives: a slice of 1 takes 12 calls (11 false), a slice of 3 takes 4 (3
        // false), a slice of 100 takes 1 (0 false).
        EXPECT_EQ(slices, static_cast<int>((12 + slice - 1) / slice) - 1);  // 12 primitives
        ASSERT_EQ(sliced.calls.size(), whole.calls.size());
        // The sliced calls must match the whole painting's point for point, in the same order.
        for (size_t k = 0; k < whole.calls.size(); ++k)
            EXPECT_EQ(sliced.calls[k].points, whole.calls[k].points) << k;
    }
}
