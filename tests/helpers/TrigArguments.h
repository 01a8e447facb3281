// Arguments for the sine and cosine checks, made the same way on every platform.
#pragma once

#include <cstdint>
#include <vector>

#include "helpers/Extended.h"

/// The angles the program forms from degrees, every tenth from -720 to 720.
std::vector<Extended> DegreeAngles();
/// count random Extendeds with random significands and signs, exponents in [lo, hi].
std::vector<Extended> RandomAngles(long count, int lo, int hi, uint64_t seed);
/// Zeros, extremes and either side of the implementation's cut-offs.
std::vector<Extended> Boundaries();
