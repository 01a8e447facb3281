// The ordering's switch points and what it did, for the tests that reach each of its paths
// with few points and the benchmarks that look at which way it went. The run uses the
// defaults through OrderPointsAlongAxis(points).
#pragma once

#include <cstddef>

#include "engine/DimRun.h"

/// How the ordering went.
struct OrderStats {
    size_t clusters = 0;       ///< groups of x values split at gaps wider than 1e-10
    size_t chainClusters = 0;  ///< clusters wider than 1e-10 or with y not all finite
    size_t cachedSteps = 0;    ///< places whose scan went through the cached next beaters
};

/// Where the ordering changes method.
struct OrderLimits {
    size_t plainCluster = 16;   ///< clusters up to this size are scanned plainly
    size_t budgetPerPoint = 4;  ///< jumps per place a cluster's scans may take before caching
};

/// OrderPointsAlongAxis with its switch points given and, when stats is not null, a count
/// of the ways it took.
void OrderPointsAlongAxis(PointList &points, OrderStats *stats, const OrderLimits &limits);
