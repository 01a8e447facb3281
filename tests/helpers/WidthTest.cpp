// Text measuring, full-width conversion and trailing-zero removal.
#include <gtest/gtest.h>

#include <string>

#include "helpers/MyFunc.h"
#include "support/TestUtil.h"

TEST(TextExtent, HalfWidthCountsHalf) {
    struct Case {
        std::u16string_view text;
        // Each half-width character adds w/2 and, when another follows, d/2; any other adds w and
        // d. With w 3 and d 1, "A漢" is 1.5 + 0.5 + 3 = 5 and "漢A" is 3 + 1 + 1.5 = 5.5; a
        // surrogate pair counts as one full unit and a tab as full.
        double w, d, expected;
    };
    const Case cases[] = {
        {u"", 3, 1, 0},
        {u"A", 3, 1, 1.5},
        {u"AB", 3, 1, 3.5},
        {u"漢字", 3, 1, 7},
        {u"😀", 3, 1, 3},
        {u"12.5", 3, 0.5, 6.75},
        {u"漢A", 3, 1, 5.5},
        {u"A漢", 3, 1, 5},
        {u"ｱｲ", 3, 1, 3.5},
        {u"\t", 3, 1, 3},
        // A surrogate without its partner is one full-width unit.
        {u"\xD83D"
         u"A",
         3, 1, 5.5},
        {u"\xDE00\xD83D", 3, 1, 7},
        // Summed one character at a time: n*w + (n-1)*d would give 48.55.
        {u"ああああああ", 5.6, 2.99, 48.55000000000001},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.text));
        EXPECT_EQ(TextExtent(c.text, c.w, c.d), c.expected);
    }
}

TEST(ToFullWidth, ConvertsThroughTheThreeTables) {
    struct Case {
        std::u16string_view text, expected;
    };
    // A half-width kana and a following ﾞ or ﾟ become one letter only where that letter exists: ｶﾞ
    // gives ガ but ｶﾟ gives カ°, and ｳﾞﾞ gives ヴ゛; kanji, emoji and tab pass through unchanged.
    const Case cases[] = {
        {u"1,234.5", u"１，２３４．５"},
        {u"-12.5", u"－１２．５"},
        {u"ｶﾞｽ", u"ガス"},
        {u"ﾊﾟｰﾄ", u"パート"},
        {u"ﾞ", u"゛"},
        {u"ﾟ", u"°"},
        {u"ﾞｶ", u"゛カ"},
        {u"ｳﾞ", u"ヴ"},
        {u"ｳﾞﾞ", u"ヴ゛"},
        // The second half of one pair and the first half of the next are no pair.
        {u"ﾞｶﾞ", u"゛ガ"},
        {u"ｶﾟ", u"カ°"},
        {u"ﾎﾟﾎﾞ", u"ポボ"},
        {u"漢字", u"漢字"},
        {u"\\", u"￥"},
        {u" ", u"\u3000"},
        {u"\"'~", u"”’～"},
        {u"Az!", u"Ａｚ！"},
        {u"｡｢｣､･ｦｧﾝ", u"。「」、・ヲァン"},
        {u"A😀\t", u"Ａ😀\t"},
        {u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.text));
        EXPECT_EQ(ToFullWidth(c.text), c.expected);
    }
}

TEST(TrimTrailingZeros, KeepsTheExponentPart) {
    struct Case {
        std::u16string_view text, expected;
    };
    // Zeros go only from a fraction, taking the point too when nothing is left: 1200 keeps its
    // zeros, 1.000 becomes 1 and "." becomes empty; text from E onward is kept, so 1.0E5 becomes
    // 1E5 and 100E5 stays.
    const Case cases[] = {
        {u"1.500", u"1.5"},  {u"1.000", u"1"},     {u"12.0", u"12"},
        {u"1200", u"1200"},  {u"100", u"100"},     {u"1,234.500", u"1,234.5"},
        {u"0.000", u"0"},    {u"-3.10", u"-3.1"},  {u"-0.00", u"-0"},
        {u".", u""},         {u"", u""},           {u"1.2300E+05", u"1.23E+05"},
        {u"1.0E5", u"1E5"},  {u"100E5", u"100E5"}, {u"1.5e3", u"1.5e3"},
        {u"10.50", u"10.5"}, {u"E5", u"E5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.text));
        EXPECT_EQ(TrimTrailingZeros(c.text), c.expected);
    }
}
