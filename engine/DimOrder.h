// The order of the measuring points along the axis: the result of the selection sort (for
// each place in turn, the best of the rest by ascending x, x within 1e-10 counting as equal
// and then ordering by y, swapped into it), worked out cluster by cluster instead of by
// scanning the whole list for every place.
#pragma once

#include <cstddef>

#include "engine/DimRun.h"

/// How the ordering went: for benchmarks and tests that want to see which way it took.
struct OrderStats {
    size_t clusters = 0;       ///< groups of x values split at gaps wider than 1e-10
    size_t chainClusters = 0;  ///< clusters wider than 1e-10 or with y not all finite
    size_t cachedSteps = 0;    ///< places whose scan went through the cached next beaters
};

/// Where the ordering changes method; tests move these to reach every path with few points.
struct OrderLimits {
    size_t plainCluster = 16;   ///< clusters up to this size are scanned plainly
    size_t budgetPerPoint = 4;  ///< jumps per place a cluster's scans may take before caching
};

/// Orders x and y of the points exactly as the plain selection sort does, bit for bit,
/// for any input (equal points, equal y, chains of x values within 1e-10 of their
/// neighbours, values that are not finite); mode is not touched. Memory running out goes
/// on to the caller as std::bad_alloc.
void OrderPointsAlongAxis(PointList &points, OrderStats *stats = nullptr,
                          const OrderLimits &limits = {});
