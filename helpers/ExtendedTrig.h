// Cosine and sine of an Extended angle, computed by this program itself so that every
// platform gives the same bits (the C libraries' cosl and sinl do not: some reduce the
// argument with a 66-bit pi).
#pragma once

#include "helpers/Extended.h"

/// The cosine and the sine of one angle.
struct CosSin {
    Extended c, s;
};

/// cos and sin of an angle in radians, each the Extended nearest to the exact value (ties to
/// even). The reduction by multiples of pi/2 is exact for every finite argument. Infinity
/// and NaN give NaN for both; -0 gives (1, -0). The results do not depend on the x87
/// precision setting.
CosSin CosSinExtended(Extended radians) noexcept;
