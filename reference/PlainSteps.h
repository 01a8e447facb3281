// The run's searching steps in their plain form (every new point against every listed one,
// the selection sort, the row-by-row search): what the faster steps must equal, for the
// tests and benchmarks that compare against them. Never part of the product.
#pragma once

#include "engine/DimRun.h"

/// The run's steps with the plain algorithms.
RunSteps PlainRunSteps() noexcept;
