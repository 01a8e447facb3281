// Code page 932: known characters both ways (those Windows treats differently from glibc's
// iconv among them), the round trip of every double-byte character, bad bytes, surrogates;
// on Windows also every sequence, every BMP character and surrogates against the system's
// conversion.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/TextCodec.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::u16string Decoded(std::string_view bytes) {
    std::u16string out;
    Cp932Converter().Decode(bytes, out);
    return out;
}

std::string Encoded(std::u16string_view text) {
    std::string out;
    Cp932Converter().Encode(text, out);
    return out;
}

std::string Hex(std::string_view bytes) {
    std::string s;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X", c);
        s += b;
    }
    return s;
}

std::string Hex(std::u16string_view units) {
    std::string s;
    char b[8];
    for (char16_t c : units) {
        std::snprintf(b, sizeof b, "%s%04X", s.empty() ? "" : " ", static_cast<unsigned>(c));
        s += b;
    }
    return s;
}

bool IsLeadByte(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

struct Mapping {
    std::string_view bytes;
    std::u16string_view text;
};

// Both ways: the bytes read as the text and the text is written as the bytes.
const Mapping kRoundTrips[] = {
    {"a\\~\x7F", u"a\\~\u007F"},  // 0x5C and 0x7E stay ASCII
    {"\x80", u"\u0080"},
    {"\xA0\xFD\xFE\xFF", u"\uF8F0\uF8F1\uF8F2\uF8F3"},  // iconv: bad bytes
    {"\xA1\xB1\xDF", u"｡ｱﾟ"},
    {"\x81\x40\x81\x45", u"\u3000・"},  // 0x8145 is the system's default character
    {"\x81\x5C\x81\x60\x81\x61\x81\x7C", u"\u2015\uFF5E\u2225\uFF0D"},
    {"\x81\x8F\x81\x91\x81\x92\x81\xCA", u"\uFFE5\uFFE0\uFFE1\uFFE2"},
    {"\x83\x5C\x83\x94\x82\xA0", u"ソヴあ"},  // trail bytes 0x5C and 0xA0
    {"\x88\x9F\x8A\xBF\x8E\x9A\xFC\x4B", u"亜漢字黑"},
    {"\x87\x40\x87\x54\x87\x82\x87\x8A", u"①Ⅰ№㈱"},  // NEC row 13
    {"\xFA\x40\xFA\x5C", u"ⅰ纊"},                    // IBM extensions
    {"\xF0\x40\xF9\xFC", u"\uE000\uE757"},           // user-defined area
};

// One way: the bytes read as the text, which is written as other bytes.
const Mapping kReadOnly[] = {
    {"\x87\x90\x87\x9A", u"≒∵"},   // NEC row 13 copies of JIS symbols: 0x81E0 0x81E6
    {"\xFA\x4A\xFA\x54", u"Ⅰ￢"},  // IBM copies: 0x8754 0x81CA
    {"\xED\x40\xEE\xEF", u"纊ⅰ"},  // NEC-selected IBM extensions: 0xFA5C 0xFA40
};

// One way: the text is written as the bytes, which read as other text.
const Mapping kWriteOnly[] = {
    // Windows' best fit (iconv wrote "?" for all of them).
    {"AACeoDy!|-", u"ÀÅÇéøÐÿ¡¦\u00AD"},
    {"\\\x81\x91\x81\x92\x81\xCA", u"\u00A5\u00A2\u00A3\u00AC"},
    {"\x81\xE1\x81\xE2\x83\xCA\x81\x45\x81\x43\x83\x94", u"«»µ·¸ゔ"},
    // No character and no best fit (iconv wrote 0x815C 0x8161 0x7E 0x817C 0x8160).
    {"?????", u"\u2014\u2016\u203E\u2212\u301C"},
    {"????", u"\uFEFF\uFFFD\u0101\u20AC"},
};

TEST(Cp932Converter, ReadsAndWritesKnownCharacters) {
    for (const Mapping &m : kRoundTrips) {
        SCOPED_TRACE(Hex(m.bytes));
        EXPECT_EQ(Hex(Decoded(m.bytes)), Hex(m.text));
        EXPECT_EQ(Hex(Encoded(m.text)), Hex(m.bytes));
    }
    for (const Mapping &m : kReadOnly) {
        SCOPED_TRACE(Hex(m.bytes));
        EXPECT_EQ(Hex(Decoded(m.bytes)), Hex(m.text));
        EXPECT_NE(Hex(Encoded(m.text)), Hex(m.bytes));
    }
    for (const Mapping &m : kWriteOnly) {
        SCOPED_TRACE(Hex(m.text));
        EXPECT_EQ(Hex(Encoded(m.text)), Hex(m.bytes));
    }
}

// The sequences that Windows reads as a character it writes with other bytes (the NEC and
// IBM extensions hold copies of each other and of JIS characters).
struct Range {
    unsigned first, last;
};
const Range kCopies[] = {
    {0x8790, 0x8792}, {0x8795, 0x8797}, {0x879A, 0x879C},
    {0xED40, 0xEEFC}, {0xFA4A, 0xFA54}, {0xFA58, 0xFA5B},
};

bool IsCopy(unsigned code) {
    for (const Range &r : kCopies)
        if (code >= r.first && code <= r.last) return true;
    return false;
}

TEST(Cp932Converter, EveryDoubleByteCharacterRoundTripsOrIsACopy) {
    int characters = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(lead)) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = Decoded(bytes);
            if (text.size() != 1) continue;  // no character: the lead byte is bad
            ++characters;
            SCOPED_TRACE(Hex(bytes) + " " + Hex(text));
            const std::string written = Encoded(text);
            if (!IsCopy(lead << 8 | trail)) {
                EXPECT_EQ(Hex(written), Hex(bytes));
                continue;
            }
            // A copy: written as the other sequence of the same character, which round-trips.
            ASSERT_EQ(written.size(), 2u);
            EXPECT_NE(written, bytes);
            EXPECT_EQ(Hex(Decoded(written)), Hex(text));
            EXPECT_FALSE(IsCopy(static_cast<unsigned char>(written[0]) << 8 |
                                static_cast<unsigned char>(written[1])));
        }
    }
    // JIS X 0208, the NEC and IBM extensions and the user-defined area.
    EXPECT_EQ(characters, 9604);
}

TEST(Cp932Converter, ReplacesABadLeadByteAndReadsTheNextByteAgain) {
    const Mapping cases[] = {
        {"\x81", u"\uFFFD"},
        {"a\xFC", u"a\uFFFD"},
        {"\x81\x7F", u"\uFFFD\u007F"},
        {"\x81\x3F", u"\uFFFD?"},
        {"\x8A\n\x8A\r", u"\uFFFD\n\uFFFD\r"},
        {"\x81\xAD", u"\uFFFDｭ"},           // a gap in a row
        {"\x85\x40", u"\uFFFD@"},           // an empty row
        {"\xEB\x81\x40", u"\uFFFD\u3000"},  // the next byte leads a character
        {"\xFC\xFC", u"\uFFFD\uFFFD"},
        {"\x85\xA0", u"\uFFFD\uF8F0"},
    };
    for (const Mapping &m : cases) {
        SCOPED_TRACE(Hex(m.bytes));
        EXPECT_EQ(Hex(Decoded(m.bytes)), Hex(m.text));
    }
}

TEST(Cp932Converter, WritesAQuestionMarkForEachSurrogate) {
    const Mapping cases[] = {
        {"?", u"\xD800"},
        {"?a",
         u"\xDFFF"
         u"a"},
        {"??", u"😀"},  // a pair too, as Windows writes it
        {"??", u"\xDC00\xD800"},
        {"\x8A\xBF?", u"漢\xD83D"},
    };
    for (const Mapping &m : cases) {
        SCOPED_TRACE(Hex(m.text));
        EXPECT_EQ(Hex(Encoded(m.text)), Hex(m.bytes));
    }
}

TEST(Cp932Converter, AppendsAndMixesAsciiRunsOfAnyLength) {
    // Every double-byte character after an ASCII run of 0 to 40 bytes (the runs take a
    // faster path in blocks of 16), read in one call after existing text, and written back.
    std::string bytes;
    std::u16string expected = u"old";
    for (unsigned lead = 0x88, n = 0; lead <= 0x9F; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail, ++n) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string one = Decoded(pair);
            if (one.size() != 1) continue;
            for (unsigned i = 0; i < n % 41; ++i) {
                bytes += static_cast<char>('a' + i % 26);
                expected += static_cast<char16_t>('a' + i % 26);
            }
            bytes += pair;
            expected += one;
        }
    }
    std::u16string out = u"old";
    Cp932Converter().Decode(bytes, out);
    EXPECT_TRUE(out == expected);
    std::string written = "x";
    Cp932Converter().Encode(std::u16string_view(expected).substr(3), written);
    EXPECT_TRUE(written == "x" + bytes);
}

#ifdef _WIN32

std::u16string SystemDecoded(std::string_view bytes, DWORD flags) {
    wchar_t units[8];
    const int n =
        MultiByteToWideChar(932, flags, bytes.data(), static_cast<int>(bytes.size()), units, 8);
    return std::u16string(reinterpret_cast<const char16_t *>(units), n > 0 ? n : 0);
}

std::string SystemEncoded(char16_t unit) {
    const wchar_t in = static_cast<wchar_t>(unit);
    char bytes[8];
    const int n = WideCharToMultiByte(932, 0, &in, 1, bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, n > 0 ? n : 0);
}

// What the converter must read: the system's flags-0 result, except where the system puts
// its default character U+30FB for a sequence it rejects as invalid; there the lead byte is
// U+FFFD and the next byte is read again.
std::u16string ExpectedDecoded(std::string_view bytes) {
    const std::u16string system = SystemDecoded(bytes, 0);
    const bool invalid = SystemDecoded(bytes, MB_ERR_INVALID_CHARS).empty();
    if (!invalid || system.empty() || system[0] != u'\u30FB') return system;
    return u"\uFFFD" + Decoded(bytes.substr(1));
}

TEST(Cp932ConverterOnWindows, ReadsEveryOneAndTwoByteSequenceAsTheSystem) {
    int mismatches = 0;
    auto check = [&](const std::string &bytes) {
        const std::u16string expected = ExpectedDecoded(bytes);
        const std::u16string got = Decoded(bytes);
        if (got != expected && ++mismatches <= 20)
            ADD_FAILURE() << Hex(bytes) << ": system " << Hex(expected) << ", converter "
                          << Hex(got);
    };
    for (unsigned b = 0; b < 256; ++b) check(std::string(1, static_cast<char>(b)));
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (!IsLeadByte(lead)) continue;
        for (unsigned trail = 0; trail < 256; ++trail)
            check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Cp932ConverterOnWindows, WritesEveryBmpCharacterAsTheSystem) {
    int mismatches = 0;
    for (unsigned u = 0; u < 0x10000; ++u) {
        const char16_t unit = static_cast<char16_t>(u);
        const std::string expected = SystemEncoded(unit);
        const std::string got = Encoded(std::u16string_view(&unit, 1));
        if (got != expected && ++mismatches <= 20)
            ADD_FAILURE() << Hex(std::u16string_view(&unit, 1)) << ": system " << Hex(expected)
                          << ", converter " << Hex(got);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Cp932ConverterOnWindows, WritesSurrogatesAsTheSystem) {
    const std::u16string_view cases[] = {
        u"😀", u"a\xD840\xDC0B", u"\xDBFF\xDFFF\xD800", u"\xDC00\xD800漢", u"\xD83D",
    };
    for (std::u16string_view text : cases) {
        char bytes[16];
        const int n = WideCharToMultiByte(932, 0, reinterpret_cast<const wchar_t *>(text.data()),
                                          static_cast<int>(text.size()), bytes, sizeof bytes,
                                          nullptr, nullptr);
        EXPECT_EQ(Hex(Encoded(text)), Hex(std::string_view(bytes, n > 0 ? n : 0))) << Hex(text);
    }
}

#endif  // _WIN32

}  // namespace
