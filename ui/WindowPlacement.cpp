// Keeping the dialog's stored position on a screen that the user can see.
#include "ui/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace {

// The distance along one axis from v to the span [start, start + length).
std::int64_t AxisDistance(int v, int start, int length) {
    // A point before the span is start − v away. The sum is taken in 64 bits so that a start near
    // INT_MAX and a v near INT_MIN cannot overflow. For example, v = −5 and start = 0 give 5.
    if (v < start) return static_cast<std::int64_t>(start) - v;
    // The last pixel inside the span is start + length − 1. With start 0 and length 1920, v = 1920
    // gives 1 and v = 1919 gives 0.
    const std::int64_t end = static_cast<std::int64_t>(start) + length - 1;
    return v > end ? v - end : 0;
}

// The least move along one axis; the start edge wins when the window is the longer.
int AxisPlace(int position, int length, int areaStart, int areaLength) {
    // last is the greatest start that still keeps the window's far edge inside the area. A work
    // area from 0, 1920 wide, and a window 800 wide give last = 1120.
    const std::int64_t last = static_cast<std::int64_t>(areaStart) + areaLength - length;
    // A window longer than the area makes last fall below areaStart. A window 2000 wide in an area
    // 1920 wide gives last = −80, so the window goes to 0.
    if (last < areaStart) return areaStart;
    // The clamp moves the window only when it sticks out: position 1500 becomes 1120, while 300
    // stays 300.
    return static_cast<int>(std::clamp<std::int64_t>(position, areaStart, last));
}

int Centre(int start, int length) {
    const std::int64_t centre = static_cast<std::int64_t>(start) + length / 2;
    // start + length / 2 can pass INT32_MAX when start lies near the top of the range, so the sum
    // is clamped back into int.
    return static_cast<int>(std::clamp<std::int64_t>(centre, INT32_MIN, INT32_MAX));
}

}  // namespace

PixelPoint CentreOf(const PixelRect &window) {
    return {Centre(window.x, window.w), Centre(window.y, window.h)};
}

int NearestMonitor(std::span<const MonitorArea> monitors, int x, int y) {
    // The first monitor's distance seeds bestDistance. The strict < keeps the earliest monitor on
    // a tie. A monitor holding the point has distance 0, so the first such monitor wins.
    int best = 0;
    double bestDistance = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const PixelRect &m = monitors[i].monitor;
        // In double: the square of a distance across the whole int range does not fit 64 bits.
        const double dx = static_cast<double>(AxisDistance(x, m.x, m.w));
        const double dy = static_cast<double>(AxisDistance(y, m.y, m.h));
        const double distance = dx * dx + dy * dy;
        if (i == 0) bestDistance = distance;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    // With no monitors the loop never runs and 0 comes back, so callers check for emptiness before
    // indexing, as PlaceOnNearestMonitor does.
    return best;
}

PixelRect PlaceInside(const PixelRect &window, const PixelRect &workArea) {
    PixelRect placed = window;
    placed.x = AxisPlace(window.x, window.w, workArea.x, workArea.w);
    placed.y = AxisPlace(window.y, window.h, workArea.y, workArea.h);
    return placed;
}

PixelRect PlaceOnNearestMonitor(const PixelRect &window, std::span<const MonitorArea> monitors) {
    if (monitors.empty()) return window;
    const PixelPoint centre = CentreOf(window);
    // The centre, not the corner, picks the monitor, so a window lying mostly on one screen stays
    // on that screen.
    return PlaceInside(window, monitors[NearestMonitor(monitors, centre.x, centre.y)].workArea);
}

PixelRect PlaceBeside(const PixelRect &dialog, PixelRect size, const PixelRect &workArea) {
    auto fits = [&](int x, int y) {
        const std::int64_t right = static_cast<std::int64_t>(x) + size.w;
        const std::int64_t bottom = static_cast<std::int64_t>(y) + size.h;
        return x >= workArea.x && y >= workArea.y &&
               right <= static_cast<std::int64_t>(workArea.x) + workArea.w &&
               bottom <= static_cast<std::int64_t>(workArea.y) + workArea.h;
    };
    // The candidate edges are clamped into int; a dialog whose right or bottom edge passes
    // INT32_MAX gets INT32_MAX.
    const int right = static_cast<int>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(dialog.x) + dialog.w, INT32_MIN, INT32_MAX));
    const int below = static_cast<int>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(dialog.y) + dialog.h, INT32_MIN, INT32_MAX));
    // The candidates are listed in order of preference. Take a dialog at x = 1500, w = 400, and a
    // window 480 wide in a work area from 0 to 1920. The right place at 1900 would end at 2380, so
    // it fails. The left place at 1020 fits and is used.
    const PixelPoint places[] = {
        {right, dialog.y},
        {static_cast<int>(
             std::max<std::int64_t>(static_cast<std::int64_t>(dialog.x) - size.w, INT32_MIN)),
         dialog.y},
        {dialog.x, below},
        {dialog.x, static_cast<int>(std::max<std::int64_t>(
                       static_cast<std::int64_t>(dialog.y) - size.h, INT32_MIN))},
    };
    for (const PixelPoint &p : places)
        if (fits(p.x, p.y)) return {p.x, p.y, size.w, size.h};
    // When no side fits whole, the right-hand place is moved the least distance into the work
    // area, as PlaceInside does.
    return PlaceInside({right, dialog.y, size.w, size.h}, workArea);
}
