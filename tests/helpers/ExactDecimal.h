// Exact decimal texts of binary values, made with decimal arithmetic of the tests' own, for
// the tests of the exact number reading.
#pragma once

#include <cstdint>
#include <string>

#include "helpers/Extended.h"

__extension__ typedef unsigned __int128 Uint128;

/// The whole number `digits` (no leading zero) times 10^scale.
struct DecimalNumber {
    std::string digits;
    int64_t scale = 0;
};

/// m x 2^q exactly, m > 0.
DecimalNumber ExactDecimal(Uint128 m, int64_t q);
/// The same value written with k more zeros at the end.
DecimalNumber WithTrailingZeros(DecimalNumber d, int64_t k);
/// The value plus a hair: k zeros, then a one, after its last digit.
DecimalNumber NudgedUp(DecimalNumber d, int64_t k);
/// The value minus a hair: one unit less in its last place, then k nines (d not 0).
DecimalNumber NudgedDown(DecimalNumber d, int64_t k);

/// A number text in the pieces that the reader takes: digits before and after the point
/// and the exponent's text.
struct NumberPieces {
    std::string intDigits, fracDigits, exponent;
    /// "int.frac" with "e" and the exponent when there is one.
    std::string Text() const;
};

/// d written with the exponent `shown` (no exponent when it is 0) and `leadingZeros`
/// zeros in front.
NumberPieces Spell(const DecimalNumber &d, int64_t shown, int leadingZeros);

/// The Extended m x 2^q (2^63 <= m < 2^64, a normal exponent), from its bits.
Extended ExtendedOf(uint64_t m, int64_t q);
/// The nearest Extended to m x 2^q for 2^63 <= m <= 2^64 (2^64 goes to the next binade).
Extended ExtendedOfRounded(Uint128 m, int64_t q);
/// The 80 bits as "sign and exponent:significand" in hex, for messages and tables.
std::string Bits(Extended x);
bool SameBits(Extended a, Extended b);
