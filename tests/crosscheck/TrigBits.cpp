// Prints CosSinExtended's bits for a fixed list of arguments, one "argument cos sin" line
// each (20 hex digits: sign and exponent, then the significand). Built for Linux and for
// Windows, the two outputs must be the same file; scripts/trig-crosscheck compares them.
// The arguments are made here from integers only, so both builds see the same ones.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "helpers/Extended.h"
#include "helpers/ExtendedTrig.h"

namespace {

void Put(Extended x) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    uint64_t mantissa;
    uint16_t signExponent;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::memcpy(&signExponent, bytes + 8, sizeof signExponent);
    std::printf("%04x%016llx", signExponent, static_cast<unsigned long long>(mantissa));
}

void Check(Extended x) {
    const CosSin r = CosSinExtended(x);
    Put(x);
    std::putchar(' ');
    Put(r.c);
    std::putchar(' ');
    Put(r.s);
    std::putchar('\n');
}

Extended FromBits(uint64_t mantissa, uint16_t signExponent) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &mantissa, sizeof mantissa);
    std::memcpy(bytes + 8, &signExponent, sizeof signExponent);
    Extended x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// The neighbours of x, n steps either way (x positive and normal).
void CheckAround(Extended x, int n) {
    uint64_t mantissa;
    uint16_t signExponent;
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::memcpy(&signExponent, bytes + 8, sizeof signExponent);
    for (int i = -n; i <= n; ++i) {
        const uint64_t m = mantissa + static_cast<uint64_t>(i);
        if (m >> 63) Check(FromBits(m, signExponent));
    }
}

}  // namespace

int main() {
    for (int tenths = -7200; tenths <= 7200; ++tenths) {
        const double degrees = tenths / 10.0;
        Check(static_cast<Extended>(degrees) * kDegToRad15);
        Check(static_cast<double>((static_cast<Extended>(degrees) / 180) * kPiFull));
    }
    // Within a few steps of k pi/2, where a short pi in the reduction shows.
    for (int k = 1; k <= 4000; ++k) CheckAround(k * (kPiFull / 2), 8);
    std::mt19937_64 rng(2024);
    for (int i = 0; i < 200000; ++i) {
        const uint64_t mantissa = rng() | (uint64_t{1} << 63);
        // Mostly the fast range (exponents -40 to 15), then everything up to the largest.
        const int exponent = (i % 4 != 0) ? -40 + static_cast<int>(rng() % 56)
                                          : -40 + static_cast<int>(rng() % 16424);
        const auto sign = static_cast<uint16_t>((rng() & 1) << 15);
        Check(FromBits(mantissa, static_cast<uint16_t>(sign | (exponent + 16383))));
    }
    return 0;
}
