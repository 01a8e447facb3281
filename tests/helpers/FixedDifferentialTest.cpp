// FormatFixed and FormatNumber (printed through the buffer form) against their plain
// reference over many generated Doubles and every number of decimals: the same text,
// character for character. The count is set by CUMDIM_FIXED_CHECKS (default one million).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "helpers/MyFunc.h"
#include "support/TestUtil.h"

// The plain formatting in MyFuncNumber.cpp, reachable only from the tests.
std::u16string FormatFixedReference(int decimals, double x, bool grouped);

namespace {

long CheckCount() {
    return CheckCountFromEnvironment("CUMDIM_FIXED_CHECKS", 1000000);
}

struct Checker {
    long failures = 0;
    void operator()(int decimals, double x) {
        const bool plainSame = FormatFixed(decimals, x) == FormatFixedReference(decimals, x, false);
        const bool groupedSame =
            FormatNumber(decimals, x) == FormatFixedReference(decimals, x, true);
        if (plainSame && groupedSame) return;
        if (++failures <= 5) {
            std::uint64_t bits;
            std::memcpy(&bits, &x, sizeof bits);
            ADD_FAILURE() << "fixed text differs for bits 0x" << std::hex << bits << " (" << x
                          << "), decimals " << std::dec << decimals;
        }
    }
};

TEST(FixedDifferential, EdgeValuesMatchReference) {
    Checker check;
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> edges = {0.0,
                                       -0.0,
                                       inf,
                                       -inf,
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::denorm_min(),
                                       0.5,
                                       1.5,
                                       2.5,
                                       0.125,
                                       0.0005,
                                       9.9999999999999995,
                                       999.9995,
                                       1234567.891,
                                       9007199254740991.0,
                                       9007199254740992.0,
                                       9007199254740993.0,
                                       1e17,
                                       1e18,
                                       1e19,
                                       123456789012345678.0,
                                       0.045,
                                       1.0000000000000002};
    for (int decimals = -2; decimals <= 20; ++decimals) {
        for (const double x : edges) {
            check(decimals, x);
            check(decimals, -x);
        }
        // Around every power of ten.
        for (int p = -330; p <= 310; ++p) {
            const double v = std::pow(10.0, p);
            for (const double y : {v, std::nextafter(v, 0.0), std::nextafter(v, inf)})
                check(decimals, y);
        }
    }
    EXPECT_EQ(check.failures, 0);
}

TEST(FixedDifferential, RandomValuesMatchReference) {
    Checker check;
    std::mt19937_64 rng(20261217);
    const long n = CheckCount();
    for (long i = 0; i < n && check.failures < 5; ++i) {
        const std::uint64_t r = rng();
        const int decimals = static_cast<int>((r >> 56) % 19);
        double x = 0;
        switch (i % 5) {
            case 0:  // any bit pattern
                x = DoubleFromBits(r);
                break;
            case 1:  // lengths with a few decimals, as a run rounds them
                x = static_cast<double>(r % 20000000001) /
                    std::pow(10.0, static_cast<int>((r >> 40) % 9));
                break;
            case 2:  // halves at the last shown decimal and their neighbours
                x = (static_cast<double>(r % 100000000) + 0.5) /
                    std::pow(10.0, static_cast<int>((r >> 40) % 9));
                x = std::nextafter(x, (r >> 62) == 0 ? 0.0 : (r >> 62) == 1 ? 1e300 : x);
                break;
            case 3:  // moderate magnitudes with full mantissas
                x = std::ldexp(static_cast<double>(r >> 11), static_cast<int>(r & 127) - 110);
                break;
            default:  // 18-digit values at every decimal position (ties at 18 digits)
                x = static_cast<double>(r % 1000000000000000000) *
                    std::pow(10.0, static_cast<int>((r >> 58) % 40) - 30);
                break;
        }
        check(decimals, (r & 1) ? -x : x);
    }
    EXPECT_EQ(check.failures, 0);
}

}  // namespace
