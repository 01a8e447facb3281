// The order of the measuring points along the axis: the result of the selection sort (for
// each place in turn, the best of the rest by ascending x, x within 1e-10 counting as equal
// and then ordering by y, swapped into it), worked out cluster by cluster instead of by
// scanning the whole list for every place.
#pragma once

#include "engine/DimRun.h"

/// Orders x and y of the points exactly as the plain selection sort does, bit for bit,
/// for any input (equal points, equal y, chains of x values within 1e-10 of their
/// neighbours, values that are not finite); mode is not touched. Memory running out goes
/// on to the caller as std::bad_alloc.
void OrderPointsAlongAxis(PointList &points);
