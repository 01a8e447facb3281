// The picture's number printing against its plain definition: the fixed form of to_chars
// (the exact value rounded half to even) with trailing zeros, a bare point and the sign of a
// rounded zero dropped.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "render/SvgFormat.h"

namespace {

// A NaN or infinity is expected to print as 0.
std::string Reference(double x, int decimals) {
    if (!std::isfinite(x)) x = 0;
    // Fixed notation of the largest double has 309 integer digits, so 400 characters hold it with
    // a sign, a point and 10 decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Zeros are stripped only after a point, so 100 at zero decimals stays "100".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // -0.04 at one decimal gives "-0.0", then "-0." and then "-0", which becomes "0".
    return text == "-0" ? "0" : text;
}

std::string Printed(double x, int decimals) {
    // The leading '<' is dropped afterwards, so AppendNumber is tested when appending to text that
    // already exists.
    std::string out = "<";
    AppendNumber(out, x, decimals);
    return out.substr(1);
}

}  // namespace

TEST(SvgNumber, EdgeValuesPrintAsTheirPlainDefinition) {
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.125,
                             0.0625,
                             -0.04,
                             0.049999999999999996,
                             1e-300,
                             5e-324,
                             -5e-324,
                             4503599627370495.5,
                             4503599627370496.0,
                             9007199254740993.0,
                             1.8446744073709552e19,
                             1e22,
                             -1.7976931348623157e308,
                             123456.78949999999,
                             3141597.0,
                             0.1,
                             0.7,
                             999999.9999999999,
                             std::nan(""),
                             INFINITY,
                             -INFINITY};
    for (const double x : values)
        for (int decimals = 0; decimals <= 10; ++decimals)
            EXPECT_EQ(Printed(x, decimals), Reference(x, decimals)) << x << " at " << decimals;
}

TEST(SvgNumber, GeneratedValuesPrintAsTheirPlainDefinition) {
    // A fixed seed repeats the same 300000 values on every run.
    std::mt19937_64 random(20);
    std::uniform_int_distribution<int> decimalsOf(0, 10);
    std::uniform_real_distribution<double> drawing(-2e6, 2e6);
    std::uniform_int_distribution<int> powers(-40, 70);
    for (int k = 0; k < 300000; ++k) {
        const int decimals = decimalsOf(random);
        double x = 0;
        switch (k % 4) {
            case 0:  // drawing coordinates
                x = drawing(random);
                break;
            case 1:  // any bit pattern
                x = std::bit_cast<double>(random());
                break;
            case 2:  // exact ties and near ties at the printed decimals
                // (n + 0.5) / 10^d lies at or beside a tie at d decimals. When k & 4 is set, the
                // value is moved one step up; otherwise nextafter toward x itself leaves it
                // unchanged.
                x = (static_cast<double>(static_cast<int64_t>(random() % 2000000) - 1000000) +
                     0.5) /
                    std::pow(10.0, decimals);
                x = std::nextafter(x, (k & 4) ? INFINITY : x);
                break;
            default:  // dyadic fractions of every size
                // A 53-bit integer, negated when k & 8 is set, is scaled by 2 to a power from -93
                // to 17.
                x = std::ldexp(
                    static_cast<double>(static_cast<int64_t>(random() >> 11)) * ((k & 8) ? -1 : 1),
                    powers(random) - 53);
                break;
        }
        // ASSERT stops at the first mismatch, so one fault does not report thousands of failures.
        ASSERT_EQ(Printed(x, decimals), Reference(x, decimals)) << x << " at " << decimals;
    }
}
