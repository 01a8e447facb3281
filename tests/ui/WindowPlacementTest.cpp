// The stored window position against the monitors: moved the least that makes the window
// whole and visible, left exactly as stored when it already is.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ui/WindowPlacement.h"

namespace {

constexpr int kW = 502, kH = 510;  // a window with its frame
// A 1280 x 1024 monitor with a 40-pixel task bar at the bottom.
const PixelRect kWork{0, 0, 1280, 984};

TEST(PlaceInside, MovesTheLeastThatPutsTheWindowWholeIntoTheWorkArea) {
    struct Case {
        const char *what;
        int x, y;
        int wantX, wantY;
    } const cases[] = {
        {"inside stays exactly", 50, 50, 50, 50},
        {"touching every edge stays", 1280 - kW, 984 - kH, 1280 - kW, 984 - kH},
        {"at the origin stays", 0, 0, 0, 0},
        {"off to the right", 3000, 200, 1280 - kW, 200},
        {"below", 300, 2000, 300, 984 - kH},
        {"off right and below (unplugged monitor)", 3000, 2000, 1280 - kW, 984 - kH},
        {"negative coordinates", -500, -300, 0, 0},
        {"partly outside on the right", 1000, 100, 1280 - kW, 100},
        {"partly outside at the top", 100, -20, 100, 0},
        {"partly under the task bar", 100, 600, 100, 984 - kH},
        {"one pixel over", 1280 - kW + 1, 0, 1280 - kW, 0},
        {"far beyond int's middle", INT_MAX, INT_MIN, 1280 - kW, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect placed = PlaceInside({c.x, c.y, kW, kH}, kWork);
        EXPECT_EQ(placed.x, c.wantX);
        EXPECT_EQ(placed.y, c.wantY);
        EXPECT_EQ(placed.w, kW);
        EXPECT_EQ(placed.h, kH);
    }
}

TEST(PlaceInside, AWindowLargerThanTheWorkAreaKeepsItsTitleBarInReach) {
    const PixelRect small{100, 50, 400, 300};
    const PixelRect placed = PlaceInside({900, -80, kW, kH}, small);
    EXPECT_EQ(placed.x, 100);
    EXPECT_EQ(placed.y, 50);
}

TEST(PlaceOnNearestMonitor, ChoosesTheMonitorNearestToTheWindowsCentre) {
    // A main monitor and a second one to its left, higher up; the task bar on the main one.
    const std::vector<MonitorArea> monitors = {
        {{0, 0, 1280, 1024}, {0, 0, 1280, 984}},
        {{-1920, -200, 1920, 1080}, {-1920, -200, 1920, 1080}},
    };
    struct Case {
        const char *what;
        int x, y;
        int wantX, wantY;
    } const cases[] = {
        {"inside the main monitor", 50, 50, 50, 50},
        {"inside the second monitor", -1000, 0, -1000, 0},
        {"off the main monitor's right", 3000, 2000, 1280 - kW, 984 - kH},
        {"left of the second monitor", -4000, 100, -1920, 100},
        {"straddling both, centre on the main one", -100, 100, 0, 100},
        {"straddling both, centre on the second one", -400, 100, -kW, 100},
        {"below the second monitor", -1500, 1500, -1500, 880 - kH},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect placed = PlaceOnNearestMonitor({c.x, c.y, kW, kH}, monitors);
        EXPECT_EQ(placed.x, c.wantX);
        EXPECT_EQ(placed.y, c.wantY);
    }
    const PixelRect none = PlaceOnNearestMonitor({3000, 2000, kW, kH}, {});
    EXPECT_EQ(none.x, 3000);
    EXPECT_EQ(none.y, 2000);
}

}  // namespace

TEST(PlaceBeside, RightThenLeftThenBelowThenAboveElseInside) {
    // The preview 480 x 400 beside the dialog 502 x 510 on the 1280 x 984 work area.
    const PixelRect preview{0, 0, 480, 400};
    struct Case {
        const char *what;
        int x, y;
        int wantX, wantY;
    } const cases[] = {
        {"room on the right", 100, 50, 602, 50},
        {"touching the right edge", 1280 - kW - 480, 0, 1280 - 480, 0},
        {"no room right: left", 700, 50, 220, 50},
        {"neither side (a narrow screen part): below", 390, 0, 390, 510},
        {"nor below: above", 390, 984 - kH, 390, 984 - kH - 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect placed = PlaceBeside({c.x, c.y, kW, kH}, preview, kWork);
        EXPECT_EQ(placed.x, c.wantX);
        EXPECT_EQ(placed.y, c.wantY);
        EXPECT_EQ(placed.w, 480);
        EXPECT_EQ(placed.h, 400);
    }
    // Nowhere whole (a small screen): the right-hand place moved inside.
    const PixelRect small{0, 0, 800, 600};
    const PixelRect placed = PlaceBeside({100, 50, kW, kH}, preview, small);
    EXPECT_EQ(placed.x, 800 - 480);
    EXPECT_EQ(placed.y, 50);
}
