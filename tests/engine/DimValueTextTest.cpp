// The dimension value text: the worked table and the order of its steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/DimValueText.h"
#include "helpers/MyFunc.h"
#include "reference/PlainSteps.h"
#include "support/TestUtil.h"

namespace {

// One call's arguments in the order FormatDimValueUnlessZero takes them, plus the text expected
// from PlainDimValue.
struct Case {
    double value;
    int decimals, roundMode, zeroDisplay, unitIndex;
    bool commas, addUnit, fullWidth;
    std::u16string_view prefix, suffix;
    std::u16string_view expected;
};

// The plain composition gives the expected text; the run's formatter the same text, or
// nothing when the bare number is "0".
void Check(const Case &c) {
    // Failures are labelled with the expected text, so a failing row can be told apart.
    SCOPED_TRACE(U8(c.expected));
    EXPECT_EQ(U8(PlainDimValue(c.prefix, c.suffix, c.value, c.decimals, c.roundMode, c.zeroDisplay,
                               c.unitIndex, c.commas, c.addUnit, c.fullWidth)),
              U8(c.expected));
    // Preset so that a call which writes nothing can be told from one that writes.
    std::u16string text = u"untouched";
    const bool written =
        FormatDimValueUnlessZero(text, c.prefix, c.suffix, c.value, c.decimals, c.roundMode,
                                 c.zeroDisplay, c.unitIndex, c.commas, c.addUnit, c.fullWidth);
    // The zero test uses the bare number: no prefix, suffix, commas, unit or full width, with
    // zeroDisplay 0. When that is "0", the formatter must return false and leave text as it was.
    const bool zero = PlainDimValue(u"", u"", c.value, c.decimals, c.roundMode, 0, c.unitIndex,
                                    false, false, false) == u"0";
    EXPECT_EQ(written, !zero);
    EXPECT_EQ(U8(text), written ? U8(c.expected) : "untouched");
}

}  // namespace

// Unit index 1 shows metres: 2500 becomes "2.5" and 1234567 becomes "1,234.6". The same 0.0004 at
// 3 decimals gives "0" under round mode 2 and "0.001" under mode 1. The row at 0.0004 with mode 2
// therefore expects nothing written.
TEST(DimValueText, WorkedTable) {
    const Case cases[] = {
        {1234.5678, 2, 2, 0, 0, true, true, false, u"L=", u"", u"L=1,234.57mm"},
        {2500, 3, 2, 0, 1, false, true, true, u"", u"", u"２．５ｍ"},
        {2500, 3, 2, 1, 1, false, false, false, u"", u"", u"2.500"},
        {1200, 0, 2, 0, 0, false, false, false, u"", u"", u"1200"},
        {1234567, 1, 2, 0, 1, true, false, false, u"", u"", u"1,234.6"},
        {0.0004, 3, 2, 0, 0, false, false, false, u"", u"", u"0"},
        {0.0004, 3, 1, 0, 0, false, false, false, u"", u"", u"0.001"},
        {1999.9999, 3, 0, 0, 1, false, false, false, u"", u"", u"1.999"},
        {12.1, 0, 1, 0, 0, false, false, false, u"", u"", u"12"},
        {1.0005, 3, 2, 0, 0, false, false, false, u"", u"", u"1"},
    };
    // Each row is checked against both the plain composition and the formatter.
    for (const Case &c : cases) Check(c);
}

// With zeroDisplay 0, the trailing zeros of 3.000 are dropped, giving "3". With 1 they stay, even
// in full width. Full width turns digits, commas and the point into full-width forms, while "mm",
// the prefix and the suffix stay as given. The unit for index 1 is "ｍ" whether fullWidth is set or
// not.
TEST(DimValueText, ZerosTrimBeforeFullWidthAndDecorationsStayHalfWidth) {
    const Case cases[] = {
        {3, 3, 2, 0, 0, false, false, false, u"", u"", u"3"},
        {3, 3, 2, 1, 0, false, false, false, u"", u"", u"3.000"},
        {1234.5, 1, 2, 0, 0, true, false, true, u"", u"", u"１，２３４．５"},
        {12, 0, 2, 0, 0, false, true, true, u"", u"", u"１２mm"},
        {1200, 1, 2, 0, 1, false, true, false, u"", u"", u"1.2ｍ"},
        {12, 0, 2, 0, 0, false, true, true, u"L=", u" (A)", u"L=１２mm (A)"},
        {3000, 3, 2, 1, 1, false, false, true, u"", u"", u"３．０００"},
        {0.0009, 3, 0, 0, 0, false, false, false, u"", u"", u"0"},
    };
    for (const Case &c : cases) Check(c);
}

// Infinity and NaN give "0", so the formatter must write nothing.
TEST(DimValueText, NonFiniteLengthPrintsAsZero) {
    for (double v :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        Check({v, 3, 2, 0, 0, false, false, false, u"", u"", u"0"});
    }
}

TEST(DimValueText, SameAsThePlainCompositionForManyValues) {
    // A fixed seed, so every run draws the same 300000 values.
    std::mt19937_64 rng(20261218);
    long failures = 0;
    // Stops once five mismatches are found, so a broken formatter reports at most five cases.
    for (int i = 0; i < 300000 && failures < 5; ++i) {
        const std::uint64_t r = rng();
        double value = 0;
        switch (i % 4) {
            // Clearing bit 63 keeps the sign positive while still reaching subnormals, infinity
            // and NaN.
            case 0: {  // any bit pattern, the sign dropped as lengths have none
                std::uint64_t bits = r & ~(std::uint64_t{1} << 63);
                std::memcpy(&value, &bits, sizeof value);
                break;
            }
            case 1:  // lengths with a few decimals
                // Up to eleven digits, divided by 10 to a power from 0 to 9.
                value = static_cast<double>(r % 100000000000) /
                        std::pow(10.0, static_cast<int>((r >> 40) % 10));
                break;
            case 2:  // halves at a shown decimal, and their neighbours
                // A value ending in .5 at a shown decimal, then moved one step toward 0 or toward
                // 1e300 by bit 63. Each value therefore lies just below or just above the half.
                value = std::nextafter((static_cast<double>(r % 10000000) + 0.5) /
                                           std::pow(10.0, static_cast<int>((r >> 40) % 9)),
                                       (r >> 63) ? 0.0 : 1e300);
                break;
            default:  // tiny lengths near zero at every precision
                // The top 24 bits of r, scaled down by up to 2 to the -59.
                value = std::ldexp(static_cast<double>(r >> 40), -static_cast<int>((r >> 8) % 60));
                break;
        }
        // The settings come from separate bit fields of the same r, so each value gets a varied
        // mix of them.
        const int decimals = static_cast<int>((r >> 20) % 9);
        const int roundMode = static_cast<int>((r >> 24) % 3);
        const int zeroDisplay = static_cast<int>((r >> 26) & 1);
        const int unitIndex = static_cast<int>((r >> 27) & 1);
        const bool commas = (r >> 28) & 1, addUnit = (r >> 29) & 1, fullWidth = (r >> 30) & 1;
        const std::u16string_view prefix = (r >> 31) & 1 ? u"L=" : u"";
        const std::u16string_view suffix = (r >> 32) & 1 ? u" (参考)" : u"";
        const std::u16string plain =
            PlainDimValue(prefix, suffix, value, decimals, roundMode, zeroDisplay, unitIndex,
                          commas, addUnit, fullWidth);
        const bool zero = PlainDimValue(u"", u"", value, decimals, roundMode, 0, unitIndex, false,
                                        false, false) == u"0";
        std::u16string once = u"kept when zero";
        const bool nonZero =
            FormatDimValueUnlessZero(once, prefix, suffix, value, decimals, roundMode, zeroDisplay,
                                     unitIndex, commas, addUnit, fullWidth);
        // A nonzero result must equal the plain text; a zero result must leave the preset text.
        const bool onceSame = nonZero ? once == plain : once == u"kept when zero";
        if (nonZero == !zero && onceSame) {
            continue;
        }
        // Only the first five mismatches are reported; the final check still fails if any
        // occurred.
        if (++failures <= 5)
            ADD_FAILURE() << "value " << value << " decimals " << decimals << " mode " << roundMode
                          << ": " << U8(once) << " against " << U8(plain);
    }
    EXPECT_EQ(failures, 0);
}
