// Arguments for the sine and cosine checks, made the same way on every platform (the
// generator's sequence is fixed by the standard; values are built from its integers).
#include "helpers/TrigArguments.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// A random Extended with a random significand and sign, its exponent in [lo, hi].
Extended RandomExtended(std::mt19937_64 &rng, int lo, int hi) {
    const uint64_t mantissa = rng() | (uint64_t{1} << 63);
    const int exponent = lo + static_cast<int>(rng() % static_cast<uint64_t>(hi - lo + 1));
    const Extended x = std::ldexp(static_cast<Extended>(mantissa), exponent - 63);
    return (rng() & 1) ? -x : x;
}

}  // namespace

// The angles the program forms from degrees: the extended product with the 15-digit factor
// of RotatePointDeg (and Rotation::Deg), and EllipsePointDeg's Double with full pi.
std::vector<Extended> DegreeAngles() {
    std::vector<Extended> args;
    for (int tenths = -7200; tenths <= 7200; ++tenths) {
        const double degrees = tenths / 10.0;
        args.push_back(static_cast<Extended>(degrees) * kDegToRad15);
        args.push_back(static_cast<double>((static_cast<Extended>(degrees) / 180) * kPiFull));
    }
    return args;
}

std::vector<Extended> RandomAngles(long count, int lo, int hi, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<Extended> args;
    for (long i = 0; i < count; ++i) args.push_back(RandomExtended(rng, lo, hi));
    return args;
}

std::vector<Extended> Boundaries() {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    std::vector<Extended> args = {
        0.0L,     -0.0L,       std::numeric_limits<Extended>::denorm_min(),
        LDBL_MIN, LDBL_MAX,    -LDBL_MAX,
        kPiFull,  kPiFull / 4, 1.0L,
        0.5L};
    // Either side of the tiny cut-off, of the fast range's end and of the table's steps.
    for (Extended edge : {0x1p-32L, 0x1p15L, 0x1p-8L, 0x1p-7L, 0x1p0L}) {
        for (Extended x : {edge, std::nextafter(edge, inf), std::nextafter(edge, 0.0L)}) {
            args.push_back(x);
            args.push_back(-x);
        }
    }
    return args;
}
