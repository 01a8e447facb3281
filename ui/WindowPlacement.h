// Where a window opens: a stored position that would leave it partly or wholly out of
// sight (a monitor unplugged, a smaller screen) is moved just enough to be seen whole.
#pragma once

#include <span>

#include "ui/ControlTable.h"

/// One monitor: its whole area and the part of it left to windows (without the task bar),
/// in screen pixels.
struct MonitorArea {
    PixelRect monitor;
    PixelRect workArea;
};

struct PixelPoint {
    int x = 0, y = 0;
};

/// The middle of a window, kept inside int for positions near its ends.
PixelPoint CentreOf(const PixelRect &window);

/// The index of the monitor nearest to the point (x, y): one that holds it, else the one at
/// the least distance. 0 when there is no monitor.
int NearestMonitor(std::span<const MonitorArea> monitors, int x, int y);

/// The window `window` (its left, top, width and height) moved the least distance that puts
/// it whole inside workArea; a window already inside keeps its position exactly. A window
/// wider or taller than the work area is put against its left or top edge, so that the
/// title bar stays in reach. Only x and y change.
PixelRect PlaceInside(const PixelRect &window, const PixelRect &workArea);

/// The window moved inside the work area of the monitor nearest to its centre; unchanged
/// when there is no monitor to go by.
PixelRect PlaceOnNearestMonitor(const PixelRect &window, std::span<const MonitorArea> monitors);

/// Where a window of `size` (its w and h) opens beside `dialog` inside workArea: to the
/// dialog's right, top edges level; else to its left; else below, else above, left edges
/// level; where none fits whole, the right-hand place moved inside the work area.
PixelRect PlaceBeside(const PixelRect &dialog, PixelRect size, const PixelRect &workArea);
