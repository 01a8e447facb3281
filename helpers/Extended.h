// The 80-bit real type and the constants that every exact computation shares.
#pragma once

#include <limits>

/// Extended precision: the x87 80-bit type (64-bit significand). A toolchain whose
/// long double is narrower (MSVC) must fail to build rather than drift in the last digit.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the 80-bit extended type");

/// pi to 64 significant bits (full precision).
inline constexpr Extended kPiFull = 3.14159265358979323846264338327950288L;
/// Degrees to radians with the 15-digit pi 3.14159265358979, the literal and the
/// division both in extended precision.
inline constexpr Extended kDegToRad15 = 3.14159265358979L / 180.0L;
/// A full turn with the 15-digit pi, as a Double.
inline constexpr double kTwoPi15 = 6.28318530717958;

/// Two reals are the same within this (absolute) tolerance.
inline constexpr double kSameEps = 1e-10;
/// A vector shorter than this in both components has no direction.
inline constexpr double kZeroVectorEps = 1e-14;
/// Solid corners read from the exchange file coincide within this.
inline constexpr double kSolidCornerEps = 1e-12;
