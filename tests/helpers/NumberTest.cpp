// Rounding to decimals and fixed-decimal printing.
#include <gtest/gtest.h>

#include <string>

#include "helpers/MyFunc.h"
#include "support/TestUtil.h"

TEST(RoundDecimals, WorksInExtendedPrecision) {
    // Rounding the product to Double first would give 1.235, 0.2, 2.68 and 13 in four rows.
    struct Case {
        // Rows with 15 or -1 decimals act as 0: 2.5 still rounds to 3 and 7.9 is cut to 7, while
        // 14 keeps all fourteen digits of 1/3.
        int decimals;
        // Mode 2 rounds halves away from zero (2.5 to 3, -2.5 to -3), mode 0 cuts toward zero
        // (-1.9999 to -1.999), and modes 7 and -3 give mode 2's results; mode 1 fits neither,
        // taking 1.01 to 1.1 but keeping 2.01 at 2.0.
        int mode;
        double x;
        double expected;
    };
    const Case cases[] = {
        {3, 2, 1.2345, 1.234}, {1, 2, 0.15, 0.1},
        {2, 2, 2.675, 2.67},   {0, 2, 2.5, 3},
        {1, 1, 1.05, 1.1},     {1, 1, 1.01, 1.1},
        {1, 1, 1.001, 1.0},    {0, 1, 12.1, 12},
        {3, 0, 1.9999, 1.999}, {3, 0, -1.9999, -1.999},
        {0, 2, -2.5, -3},      {0, 1, -12.1, -12},
        {15, 2, 2.5, 3},       {-1, 2, 2.4, 2},
        {15, 0, 7.9, 7},       {1, 7, 0.26, 0.3},
        {1, -3, 0.25, 0.3},    {14, 2, 1.0 / 3, 0.33333333333333},
        {2, 2, 0, 0},          {2, 0, 123456.789, 123456.78},
        {1, 1, 2.0, 2.0},      {1, 1, 2.01, 2.0},
        {1, 1, 2.02, 2.1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.decimals) + " " + std::to_string(c.mode) + " " +
                     std::to_string(c.x));
        // The comparison is exact, so each expected literal must parse to the very Double
        // returned.
        EXPECT_EQ(RoundDecimals(c.decimals, c.mode, c.x), c.expected);
    }
}

TEST(FormatFixed, RoundsEighteenDigitsThenTiesAwayFromZero) {
    struct Case {
        int decimals;
        double x;
        std::u16string_view expected;
    };
    // Decimals above 18 print as 18 (25 gives 0.1 the same text as 18) and -1 prints as 0; a
    // negative value that rounds to zero keeps its sign (-0.4 gives -0), while -0.0 itself prints
    // unsigned.
    const Case cases[] = {
        {0, 2.5, u"3"},
        {2, 0.125, u"0.13"},
        {3, 1.5, u"1.500"},
        {1, 0.25, u"0.3"},
        {1, -0.25, u"-0.3"},
        {0, 0.5, u"1"},
        {0, 999.5, u"1000"},
        {2, 9.999, u"10.00"},
        // The stored Double lies below the tie; 18 digits keep it below.
        {2, 2.675, u"2.67"},
        {2, 9.995, u"9.99"},
        {0, 0.49999999999999994, u"0"},
        // The stored Double lies just below the tie, within the 18th digit: 18 digits first
        // make it the tie, which then goes away from zero.
        {3, 15.3895, u"15.390"},
        {4, 3.20065, u"3.2007"},
        {5, 0.000155, u"0.00016"},
        {2, 1043673852.255, u"1043673852.26"},
        {1, 0.05, u"0.1"},
        {0, -0.4, u"-0"},
        {2, -0.001, u"-0.00"},
        {0, -0.0, u"0"},
        {2, -0.0, u"0.00"},
        {2, 0, u"0.00"},
        {2, 1e-30, u"0.00"},
        {0, 1e20, u"100000000000000000000"},
        {2, 123456789012345678.0, u"123456789012345680.00"},
        {18, 0.1, u"0.100000000000000006"},
        {18, 1.0 / 3, u"0.333333333333333315"},
        {25, 0.1, u"0.100000000000000006"},
        {-1, 2.5, u"3"},
        {3, -1234.5, u"-1234.500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.decimals) + " " + U8(c.expected));
        EXPECT_EQ(FormatFixed(c.decimals, c.x), c.expected);
    }
    // Only 18 significant digits are kept: 1e300 prints as 100000000000000005 and then 283 zeros,
    // 301 characters with no point at 0 decimals.
    const std::u16string huge = FormatFixed(0, 1e300);
    EXPECT_EQ(huge.size(), 301u);
    EXPECT_EQ(huge.substr(0, 19), u"1000000000000000050");
    EXPECT_EQ(huge.find_first_not_of(u'0', 18), std::u16string::npos);
}

// The rows expect FormatFixed's rounding with a comma before each group of three integer digits; a
// carry can add a group, as -999999.5 becomes -1,000,000.
TEST(FormatNumber, GroupsTheIntegerDigits) {
    struct Case {
        int decimals;
        double x;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {2, 1234567.891, u"1,234,567.89"},
        {0, 1234.5, u"1,235"},
        {0, 999.5, u"1,000"},
        {3, -1234.5, u"-1,234.500"},
        {0, 123, u"123"},
        {0, 123456, u"123,456"},
        {1, 12345.25, u"12,345.3"},
        {2, 0.5, u"0.50"},
        {0, -999999.5, u"-1,000,000"},
        {0, -0.4, u"-0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.expected));
        EXPECT_EQ(FormatNumber(c.decimals, c.x), c.expected);
    }
}
