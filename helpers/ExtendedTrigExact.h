// The slow, exact evaluation behind CosSinExtended: used when the fast evaluation cannot
// prove its rounding, and for large arguments.
#pragma once

#include "helpers/ExtendedTrig.h"

/// cos and sin of a finite angle with |radians| >= 2^-32, correctly rounded: the argument is
/// reduced with 384 bits of 2/pi and both series are summed in 256-bit fixed point, so the
/// rounding is decided unless a result lies within 2^-126 (relative) of a midpoint between
/// two Extended values, which no argument is known to reach.
CosSin CosSinExact(Extended radians) noexcept;

/// cos and sin of quadrant * pi/2 + r from c = cos r and s = sin r (quadrant taken mod 4).
inline CosSin TurnByQuadrants(Extended c, Extended s, int quadrant) noexcept {
    switch (quadrant & 3) {
        case 0:
            return {c, s};
        case 1:
            return {-s, c};
        case 2:
            return {-c, -s};
        default:
            return {s, -c};
    }
}
