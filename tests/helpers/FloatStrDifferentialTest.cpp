// FloatStr against its plain reference over millions of generated Doubles: every text must be
// the same, character for character. The count is set by CUMDIM_FLOATSTR_CHECKS (default two
// million, a few seconds).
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

// The plain formatting in MyFuncConvert.cpp, reachable only from the tests.
std::u16string FloatStrReference(double x);

namespace {

long CheckCount() {
    return CheckCountFromEnvironment("CUMDIM_FLOATSTR_CHECKS", 2000000);
}

// Counts the mismatches and shows the first few.
struct Checker {
    long failures = 0;
    void operator()(double x) {
        if (FloatStr(x) == FloatStrReference(x)) return;
        if (++failures <= 5) {
            std::uint64_t bits;
            std::memcpy(&bits, &x, sizeof bits);
            ADD_FAILURE() << "FloatStr differs for bits 0x" << std::hex << bits << " (" << x << ")";
        }
    }
};

TEST(FloatStrDifferential, EdgeValuesMatchReference) {
    Checker check;
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> edges = {0.0,
                                       -0.0,
                                       inf,
                                       -inf,
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::max(),
                                       -std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::denorm_min(),
                                       std::numeric_limits<double>::epsilon(),
                                       1e15,
                                       -1e15,
                                       999999999999999.0,
                                       999999999999999.5,
                                       -999999999999999.0,
                                       1e15 - 0.125,
                                       1e15 + 2,
                                       9007199254740992.0,
                                       9007199254740993.0,
                                       1e-4,
                                       1e-5,
                                       0.00009999999999999999,
                                       99999999999999.99,
                                       0.1,
                                       0.5,
                                       1.5,
                                       -2.5,
                                       123456789012345.6,
                                       1.7976931348623157e308,
                                       1.79769313486231e308,
                                       1.797693134862315e308};
    for (const double x : edges) check(x);
    // Around every power of ten and every whole number near the 10^15 border.
    for (int p = -330; p <= 310; ++p) {
        const double v = std::pow(10.0, p);
        for (const double y : {v, std::nextafter(v, 0.0), std::nextafter(v, inf)}) {
            check(y);
            check(-y);
        }
    }
    for (double v = 1e15 - 1000; v <= 1e15 + 1000; v += 0.5) check(v);
    EXPECT_EQ(check.failures, 0);
}

TEST(FloatStrDifferential, RandomValuesMatchReference) {
    Checker check;
    std::mt19937_64 rng(20261215);
    const long n = CheckCount();
    for (long i = 0; i < n && check.failures < 5; ++i) {
        const std::uint64_t r = rng();
        double x;
        switch (i % 6) {
            case 0:  // any bit pattern: every exponent, subnormals, infinities and NaNs
                x = DoubleFromBits(r);
                break;
            case 1:  // whole numbers of every size up to 2^63
                x = static_cast<double>(static_cast<std::int64_t>(r) >> (r % 63));
                break;
            case 2:  // drawing coordinates: a few decimals
                x = static_cast<double>(static_cast<std::int64_t>(r % 2000000001) - 1000000000) /
                    std::pow(10.0, static_cast<int>((r >> 40) % 8));
                break;
            case 3:  // near the whole-number border and its neighbours
                x = std::nextafter(
                    static_cast<double>(static_cast<std::int64_t>(r % 2000000000000000) -
                                        1000000000000000),
                    (r >> 62) ? 1e300 : -1e300);
                break;
            case 4:  // moderate magnitudes with full mantissas
                x = std::ldexp(static_cast<double>(r >> 11), static_cast<int>((r & 127)) - 100);
                break;
            default:  // 15-digit values at every decimal position (rounding ties at 15 digits)
                x = static_cast<double>(r % 1000000000000000) *
                    std::pow(10.0, static_cast<int>(r >> 55) - 270);
                if (r & 1) x = -x;
                break;
        }
        check(x);
    }
    EXPECT_EQ(check.failures, 0);
}

// Values whose exact decimal has 16 significant digits ending in 5: the rounding to 15 digits
// is an exact tie, which goes to the even digit.
TEST(FloatStrDifferential, ExactTiesMatchReference) {
    Checker check;
    std::mt19937_64 rng(20261216);
    for (int i = 0; i < 400000 && check.failures < 5; ++i) {
        const std::uint64_t r = rng();
        double x = 0;
        if (i % 2 == 0) {
            // I + odd / 2^j with I of 16 - j digits: j decimals, the last a 5.
            const int j = 1 + static_cast<int>(r % 15);
            const auto low = static_cast<std::uint64_t>(std::pow(10.0, 15 - j));
            const std::uint64_t whole = low + (r >> 8) % (9 * low);
            const std::uint64_t odd = (((r >> 4) % (std::uint64_t{1} << j)) | 1);
            x = std::ldexp(static_cast<double>((whole << j) + odd), -j);
        } else {
            // odd / 2^j below one, with 16 significant digits: odd * 5^j in [10^15, 10^16).
            const int j = 1 + static_cast<int>(r % 21);
            const double pow5 = std::pow(5.0, j);
            const auto low = static_cast<std::uint64_t>(std::ceil(1e15 / pow5));
            const auto high = static_cast<std::uint64_t>(1e16 / pow5);
            if (high <= low) continue;
            const std::uint64_t odd = (low + (r >> 8) % (high - low)) | 1;
            x = std::ldexp(static_cast<double>(odd), -j);
        }
        check((r >> 63) ? -x : x);
    }
    EXPECT_EQ(check.failures, 0);
}

}  // namespace
