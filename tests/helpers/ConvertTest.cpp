// Conversions between numbers and texts, text access, character tests and file tests.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <random>
#include <string>

#include "helpers/MyFunc.h"
#include "support/TestUtil.h"

// The library's long double parse is exact only with glibc: the tests that compare with it
// are for Linux.
#ifndef _WIN32
namespace {

// An independent reading of a number text: the C library's 64-bit parse under a "C" locale
// object, then rounded to Double.
double ReferenceParse(const std::string &ascii) {
    // The locale object is made once, on the first call. Under it strtold_l reads "." as the
    // decimal point whatever setlocale has chosen.
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return static_cast<double>(strtold_l(ascii.c_str(), nullptr, c));
}

}  // namespace

#endif

TEST(StrToFloatSafe, AcceptsExactlyTheNumberGrammar) {
    struct Case {
        std::u16string_view text;
        double expected;
    };
    // From the table: optional leading U+0020 spaces, one optional sign, digits with at most one
    // point and at least one digit overall, then an optional e or E with an optional sign and at
    // least one digit. Anything else gives 0, including trailing spaces, tabs, the ideographic
    // space, full-width digits, inf, nan and hexadecimal. Values beyond the double range (1e400)
    // or below the smallest subnormal (1e-400) give 0 as well.
    const Case cases[] = {
        {u"2.5", 2.5},
        {u"1e3", 1000},
        {u"-0.5", -0.5},
        {u" 4", 4},
        {u"   +7", 7},
        {u".5", 0.5},
        {u"5.", 5},
        {u"-.25", -0.25},
        {u"1E-2", 0.01},
        {u"1e+2", 100},
        {u"0012.50", 12.5},
        {u"3.e1", 30},
        {u"2,5", 0},
        {u"3mm", 0},
        {u"4 ", 0},
        {u"", 0},
        {u" ", 0},
        {u".", 0},
        {u"-", 0},
        {u"+.", 0},
        {u"e5", 0},
        {u".e5", 0},
        {u"1e", 0},
        {u"1e+", 0},
        {u"1e5.0", 0},
        {u"--1", 0},
        {u"+-1", 0},
        {u"- 1", 0},
        {u"\t1", 0},
        {u"\u30001", 0},
        {u"１２", 0},
        {u"inf", 0},
        {u"nan", 0},
        {u"0x10", 0},
        {u"1.2.3", 0},
        {u"1e400", 0},
        {u"-1e400", 0},
        {u"1e99999999999999999999", 0},
        {u"1e-400", 0},
        {u"0e99999999999999999999", 0},
        {u"4.9406564584124654e-324", 4.9406564584124654e-324},
        {u"1.7976931348623157e308", DBL_MAX},
        {u"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.text));
        EXPECT_EQ(StrToFloatSafe(c.text), c.expected);
    }
    // "-0" gives negative zero, which EXPECT_EQ cannot tell from +0, so the sign bit is checked on
    // its own.
    EXPECT_TRUE(std::signbit(StrToFloatSafe(u"-0")));
}

#ifndef _WIN32
TEST(StrToFloatSafe, RoundsTwiceThroughSixtyFourBits) {
    // Decimals near the halfway point between two Doubles. Rounding first to a 64-bit
    // significand can land exactly on the halfway point, and the second rounding then goes to
    // the even Double: not the correctly rounded one, and intended.
    struct Case {
        std::u16string_view text;
        double expected;
    };
    // up1 and up2 are the two doubles just above 1, spaced DBL_EPSILON = 2^-52 apart. Halfway
    // between 1 and up1 lies 1 + 2^-53.
    const double up1 = 1 + DBL_EPSILON;
    const double up2 = 1 + 2 * DBL_EPSILON;
    const Case cases[] = {
        // 1 + 2^-53 + 2^-70: just above halfway, moved onto it, then down to even.
        {u"1.0000000000000001110231494954629083427022351315827108919620513916015625", 1.0},
        // 1 + 2^-53 + 2^-62: above halfway by more than the 64-bit step, so up.
        {u"1.00000000000000011123914289701275492916465736925601959228515625", up1},
        // 1 + 3 * 2^-53 - 2^-70: just below halfway, moved onto it, then up to even.
        {u"1.0000000000000003330660603545997078267504321047454141080379486083984375", up2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.text));
        EXPECT_EQ(StrToFloatSafe(c.text), c.expected);
        // The reference parse rounds the same two steps, so agreeing with it confirms the double
        // rounding and not a chance match.
        EXPECT_EQ(StrToFloatSafe(c.text), ReferenceParse(U8(c.text)));
    }
}

TEST(StrToFloatSafe, MatchesTheLibraryParseOnRandomNumbers) {
    // Short and long digit strings with exponents on both sides of the exact-power range.
    std::mt19937_64 random(12345);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Up to 21 integer and 21 fraction digits. With no integer digits at least one fraction
        // digit is forced, so a lone "." never appears.
        const int intDigits = static_cast<int>(random() % 22);
        const int fracDigits = static_cast<int>(random() % 22);
        for (int k = 0; k < intDigits; ++k) text.push_back(static_cast<char>('0' + random() % 10));
        if (fracDigits > 0 || intDigits == 0) {
            text.push_back('.');
            for (int k = 0; k < std::max(fracDigits, 1); ++k)
                text.push_back(static_cast<char>('0' + random() % 10));
        }
        if (random() % 2) {
            // random() % 81 gives 0 to 80, so exponents run from -40 to 40.
            const int exponent = static_cast<int>(random() % 81) - 40;
            text += "e" + std::to_string(exponent);
        }
        if (random() % 4 == 0) text.insert(0, "-");
        SCOPED_TRACE(text);
        // ASSERT ends the loop at the first mismatch, so one faulty parse does not produce
        // thousands of failures.
        ASSERT_EQ(StrToFloatSafe(U16(text)), ReferenceParse(text));
    }
}

#endif

TEST(StrToFloatSafe, ReadsVeryLongDigitStrings) {
    std::u16string ones(u"1");
    // A 1 followed by ten million zeros is 10^10000000, and the exponent -10000000 brings it back
    // to exactly 1.0.
    ones.append(10'000'000, u'0');
    ones += u"e-10000000";
    std::u16string fraction(u"0.");
    fraction.append(10'000'000, u'0');
    // 0. followed by ten million zeros and then 25 is 25e-10000002. Times 10^10000001 that is 2.5.
    fraction += u"25e10000001";
    EXPECT_EQ(StrToFloatSafe(ones), 1.0);
    EXPECT_EQ(StrToFloatSafe(fraction), 2.5);
    EXPECT_EQ(StrToFloatSafe(std::u16string(10'000'000, u'9')), 0);  // beyond Double
}

TEST(StrToIntSafe, AcceptsDecimalAndHexadecimal) {
    struct Case {
        std::u16string_view text;
        int expected;
    };
    // Decimal or hexadecimal after an optional sign. The hex prefixes are "$", "x", "X", "0x" and
    // "0X", with digits in either case. Results must fit a signed 32-bit int, and hex is read as a
    // magnitude, so $80000000 and $FFFFFFFF give 0. A sign after the prefix ("$-1") gives 0.
    const Case cases[] = {
        {u"12", 12},
        {u" 12", 12},
        {u"12 ", 0},
        {u"+7", 7},
        {u"-7", -7},
        {u"1.0", 0},
        {u"$1F", 31},
        {u"$1f", 31},
        {u"x1F", 31},
        {u"X1F", 31},
        {u"0x1F", 31},
        {u"0X1f", 31},
        {u"-$1F", -31},
        {u"+0x10", 16},
        {u"", 0},
        {u" ", 0},
        {u"+", 0},
        {u"$", 0},
        {u"0x", 0},
        {u"0", 0},
        {u"007", 7},
        {u"2147483647", 2147483647},
        {u"-2147483648", INT32_MIN},
        {u"2147483648", 0},
        {u"-2147483649", 0},
        {u"99999999999999999999", 0},
        {u"$7FFFFFFF", 2147483647},
        {u"$80000000", 0},
        {u"$FFFFFFFF", 0},
        {u"-$7FFFFFFF", -2147483647},
        {u"$1G", 0},
        {u"1e3", 0},
        {u"\t1", 0},
        {u"１", 0},
        {u"- 1", 0},
        {u"$-1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.text));
        EXPECT_EQ(StrToIntSafe(c.text), c.expected);
    }
}

TEST(IntStr, PrintsPlainDecimal) {
    EXPECT_EQ(IntStr(0), u"0");
    EXPECT_EQ(IntStr(-42), u"-42");
    // The most negative int prints in full.
    EXPECT_EQ(IntStr(INT32_MIN), u"-2147483648");
    EXPECT_EQ(IntStr(INT32_MAX), u"2147483647");
    EXPECT_EQ(BoolToStr01(true), u"1");
    EXPECT_EQ(BoolToStr01(false), u"0");
}

TEST(FloatStr, PrintsFifteenSignificantDigitsShortest) {
    struct Case {
        double value;
        std::u16string_view expected;
    };
    // Values are rounded to 15 significant digits and printed without trailing zeros, with no sign
    // on -0. Plain notation covers 1e-4 up to just under 1e15. Outside it an E form is used, with
    // no plus sign or leading exponent zeros, as in "1E-5" and "1E15".
    const Case cases[] = {
        {0.0, u"0"},
        {-0.0, u"0"},
        {3, u"3"},
        {100, u"100"},
        {2.5, u"2.5"},
        {-2.5, u"-2.5"},
        {0.1 + 0.2, u"0.3"},
        {1.0 / 3, u"0.333333333333333"},
        {2.0 / 3, u"0.666666666666667"},
        {1e-4, u"0.0001"},
        {1e-5, u"1E-5"},
        {9.99999e-5, u"9.99999E-5"},
        {-2.5e-7, u"-2.5E-7"},
        {1.5e-7, u"1.5E-7"},
        {1e15, u"1E15"},
        {999999999999999.0, u"999999999999999"},
        {123456789012345678.0, u"1.23456789012346E17"},
        {1e100, u"1E100"},
        {4.9406564584124654e-324, u"4.94065645841247E-324"},
        {1234.5678, u"1234.5678"},
        {0.000123456789012345678, u"0.000123456789012346"},
        // Rounding to 15 digits decides the notation: just below 1e-4 rounds up to it, just
        // below 1e15 rounds up to it.
        {0.0000999999999999999999, u"0.0001"},
        {999999999999999.9, u"1E15"},
        // Ties at the fifteenth digit go to even.
        {1000000000000005.0, u"1E15"},
        {1000000000000015.0, u"1.00000000000002E15"},
        {0.30000000000000004, u"0.3"},
        {100000000000000.5, u"100000000000000"},
        {100000000000001.5, u"100000000000002"},
        {12345678901234.56, u"12345678901234.6"},
    };
    // 0.1 + 0.2 is 0.30000000000000004 as a double, and fifteen digits round it to "0.3".
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.expected));
        EXPECT_EQ(FloatStr(c.value), c.expected);
    }
}

TEST(FloatStr, ReadsBackWithinFifteenDigits) {
    std::mt19937_64 random(777);
    for (int i = 0; i < 20000; ++i) {
        // random() >> 11 keeps 53 bits, and ldexp(..., -53) turns them into a mantissa in [0, 1).
        // The second ldexp spreads the magnitude from 2^-100 to 2^99, with a random sign.
        const double mantissa = std::ldexp(static_cast<double>(random() >> 11), -53);
        const double x =
            std::ldexp(mantissa, static_cast<int>(random() % 200) - 100) * (random() % 2 ? 1 : -1);
        const std::u16string text = FloatStr(x);
        SCOPED_TRACE(U8(text));
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.14e", x);  // C locale in the tests
        // %.14e prints 15 significant digits. Both texts must parse to the same double, so
        // FloatStr has to carry the same 15-digit rounding.
        EXPECT_EQ(std::strtod(U8(text).c_str(), nullptr), std::strtod(expected, nullptr));
    }
}

TEST(Numbers, IgnoreTheUserLocale) {
    // Only where a locale with a decimal comma is installed (POSIX and Windows names).
    bool german = false;
    // The || skips further setlocale calls once a name works, so the first locale found stays in
    // effect.
    for (const char *name : {"de_DE.UTF-8", "German_Germany.1252", "de-DE"})
        german = german || std::setlocale(LC_ALL, name) != nullptr;
    if (!german) GTEST_SKIP() << "no German locale installed";
    const std::u16string printed = FloatStr(1234.5);
    const double read = StrToFloatSafe(u"1234.5");
    const std::u16string fixed = FormatNumber(2, 1234.5);
    // The C locale is restored before the checks, so the remaining tests run under it whatever the
    // outcome.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(printed, u"1234.5");
    EXPECT_EQ(read, 1234.5);
    // FormatNumber(2, ...) gives two decimals, with "," between thousands and "." as the point,
    // even under a locale that swaps them.
    EXPECT_EQ(fixed, u"1,234.50");
}

TEST(MakeRGB, PacksWithoutMasking) {
    EXPECT_EQ(MakeRGB(255, 0, 0), 255);
    EXPECT_EQ(MakeRGB(0, 0, 255), 16711680);
    EXPECT_EQ(MakeRGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
    // Channels outside 0..255 go straight into the sum: 300 stays 300 and -1 stays -1.
    EXPECT_EQ(MakeRGB(300, 0, 0), 300);
    EXPECT_EQ(MakeRGB(-1, 0, 0), -1);
}

TEST(TextAccess, ClampsPositionsAndCounts) {
    EXPECT_EQ(TextLength(u""), 0);
    // TextLength counts UTF-16 units. The emoji is a surrogate pair, so three characters give 4.
    EXPECT_EQ(TextLength(u"漢字😀"), 4);
    EXPECT_EQ(CharAt(u"abc", 1), u"b");
    EXPECT_EQ(CharAt(u"abc", 3), u"");
    EXPECT_EQ(CharAt(u"abc", -1), u"");
    // PosOf takes the text to find first and returns a 0-based position, or -1.
    EXPECT_EQ(PosOf(u"E", u"1.5E-7"), 3);
    EXPECT_EQ(PosOf(u"x", u"abc"), -1);
    // An empty pattern gives -1, not 0.
    EXPECT_EQ(PosOf(u"", u"abc"), -1);
    EXPECT_EQ(PosOf(u"bc", u"abcbc"), 1);
    EXPECT_EQ(PosOf(u"abcd", u"abc"), -1);
    struct Case {
        std::u16string_view s;
        int i;
        int n;
        std::u16string_view sub;
        std::u16string_view tail;
    };
    // SubText and TailFrom take a 0-based start. A negative start is clamped to 0 without
    // shortening the count, so -2 with count 2 gives "ab". A start at or past the end gives "", as
    // does a count of 0 or less, and INT32_MAX takes the whole rest.
    const Case cases[] = {
        {u"abcdef", 4, 10, u"ef", u"ef"}, {u"abc", 5, 1, u"", u""},
        {u"abc", -2, 2, u"ab", u"abc"},   {u"abc", 1, 0, u"", u"bc"},
        {u"abc", 1, -5, u"", u"bc"},      {u"abc", 0, INT32_MAX, u"abc", u"abc"},
        {u"abc", 3, 1, u"", u""},         {u"abc", INT32_MIN, 1, u"a", u"abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.s) + " " + std::to_string(c.i) + " " + std::to_string(c.n));
        EXPECT_EQ(SubText(c.s, c.i, c.n), c.sub);
        EXPECT_EQ(TailFrom(c.s, c.i), c.tail);
    }
}

TEST(CharacterTests, TellHalfWidthAndSurrogates) {
    // Printable ASCII and half-width katakana count as half-width. Tab, DEL, hiragana, full-width
    // letters, U+FF60, U+FFA0 and the empty string do not.
    for (std::u16string_view c : {u"A", u" ", u"~", u"ｱ", u"｡", u"ﾟ"}) {
        SCOPED_TRACE(U8(c));
        EXPECT_TRUE(IsHalfWidth(c));
    }
    for (std::u16string_view c : {u"あ", u"Ａ", u"\t", u"\u007F", u"\uFF60", u"\uFFA0", u""}) {
        SCOPED_TRACE(U8(c));
        EXPECT_FALSE(IsHalfWidth(c));
    }
    const std::u16string emoji = u"😀";
    // 1 marks a high surrogate and 2 a low one. U+D7FF and U+E000 lie just outside the range D800
    // to DFFF and give 0.
    EXPECT_EQ(SurrogateKind(emoji.substr(0, 1)), 1);
    EXPECT_EQ(SurrogateKind(emoji.substr(1, 1)), 2);
    EXPECT_EQ(SurrogateKind(u"A"), 0);
    EXPECT_EQ(SurrogateKind(u""), 0);
    EXPECT_EQ(SurrogateKind(u"\uD7FF"), 0);
    EXPECT_EQ(SurrogateKind(u"\uE000"), 0);
}

TEST(StripSpaces, RemovesBlanksAndControlCharacters) {
    // Spaces, U+3000 and control characters below U+0020, NUL included, are removed. The no-break
    // space U+00A0 is kept.
    EXPECT_EQ(StripSpaces(u" \u3000\t\r\n \u3000"), u"");
    EXPECT_EQ(StripSpaces(u" a\u3000b "), u"ab");
    EXPECT_EQ(StripSpaces(std::u16string(u"x\0y\u001Fz", 5)), u"xyz");
    EXPECT_EQ(StripSpaces(u"漢\u00A0字!"), u"漢\u00A0字!");
}

TEST(FileTests, TellFilesFromFoldersAndNeverFail) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("a.txt"), "x"));
    std::filesystem::create_directory(dir.File("sub"));
    // Windows lets only administrators make symbolic links.
    std::error_code noLinks;
    // The error_code overload reports failure instead of throwing, so systems that refuse links
    // still run the rest.
    std::filesystem::create_symlink(dir.File("a.txt"), dir.File("link"), noLinks);
    std::filesystem::create_symlink(dir.File("gone"), dir.File("dangling"), noLinks);

    EXPECT_TRUE(FileExistsSafe(dir.File16("a.txt")));
    if (!noLinks) {
        EXPECT_TRUE(FileExistsSafe(dir.File16("link")));
    }
    // A dangling link, a folder and a missing path all give false, while a link to a file counts
    // as existing.
    EXPECT_FALSE(FileExistsSafe(dir.File16("dangling")));
    EXPECT_FALSE(FileExistsSafe(dir.File16("sub")));
    EXPECT_FALSE(FileExistsSafe(dir.File16("missing")));
    EXPECT_FALSE(FileExistsSafe(u""));
    // A path with an embedded NUL must give false rather than be cut at the NUL and find a.txt.
    EXPECT_FALSE(FileExistsSafe(dir.File16("a.txt") + std::u16string(1, u'\0') + u"x"));

    EXPECT_FALSE(DeleteFileSafe(u""));
    EXPECT_FALSE(DeleteFileSafe(dir.File16("missing")));
    // A folder is not deleted: the call returns false and the folder stays.
    EXPECT_FALSE(DeleteFileSafe(dir.File16("sub")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("sub")));
    EXPECT_TRUE(DeleteFileSafe(dir.File16("a.txt")));
    EXPECT_FALSE(FileExistsSafe(dir.File16("a.txt")));
}
