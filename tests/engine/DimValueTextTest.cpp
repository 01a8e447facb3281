// The dimension value text: the worked table and the order of its steps.
#include <gtest/gtest.h>

#include <limits>

#include "engine/DimValueText.h"
#include "support/TestUtil.h"

namespace {

struct Case {
    double value;
    int decimals, roundMode, zeroDisplay, unitIndex;
    bool commas, addUnit, fullWidth;
    std::u16string_view prefix, suffix;
    std::u16string_view expected;
};

void Check(const Case &c) {
    SCOPED_TRACE(U8(c.expected));
    EXPECT_EQ(U8(FormatDimValue(c.prefix, c.suffix, c.value, c.decimals, c.roundMode, c.zeroDisplay,
                                c.unitIndex, c.commas, c.addUnit, c.fullWidth)),
              U8(c.expected));
}

}  // namespace

TEST(FormatDimValue, WorkedTable) {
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
    for (const Case &c : cases) Check(c);
}

TEST(FormatDimValue, ZerosTrimBeforeFullWidthAndDecorationsStayHalfWidth) {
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

TEST(FormatDimValue, NonFiniteLengthPrintsAsZero) {
    for (double v :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(U8(FormatDimValue(u"", u"", v, 3, 2, 0, 0, false, false, false)), "0");
    }
}
