// Bad input: any bytes must read without a crash, a hang or an access out of bounds, and
// leave a consistent order list behind.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "exchange/ReaderFixture.h"

using namespace std::string_literals;

namespace {

// Every order-list entry names an existing record of its kind, and the counts add up.
void ExpectConsistentStores(const TJGdata &jg) {
    const int counts[16] = {0,           jg.EntLineN, jg.EntCircN, jg.EntArcN,
                            jg.EntTextN, jg.EntPntN,  jg.EntMarkN, jg.EntDimN,
                            jg.EntBlkN,  jg.EntSld2N, jg.EntSld3N, jg.EntSld4N,
                            jg.EntSldCN, jg.EntSldEN, jg.EntSldON, jg.EntSldGN};
    int sum = 0;
    for (int c : counts) sum += c;
    ASSERT_EQ(sum, jg.EntN);
    int seen[16] = {};
    for (int i = 0; i < jg.EntN; ++i) {
        const TJwwEntNo &e = jg.EntNo[i];
        ASSERT_GE(e.yn, 1);
        ASSERT_LE(e.yn, 15);
        ASSERT_EQ(e.no, seen[e.yn]++);
    }
}

// Random bytes, with the characters the reader reacts to made frequent.
std::string Junk(std::mt19937 &rng, size_t size) {
    static const std::string kPieces[] = {"ci ",   "sl ",   "pl\n", "msg\n", "cs ", " ",
                                          "\t",    "\"",    "=",    "\r\n",  "1",   "-2.5",
                                          "1e400", "lc10 ", "hp",   "hhp",   "#\n", "z1\n"};
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 3),
        piece(0, static_cast<int>(std::size(kPieces)) - 1);
    std::string out;
    while (out.size() < size) {
        if (pick(rng) == 0) {
            out += kPieces[piece(rng)];
        } else {
            out += static_cast<char>(byte(rng));
        }
    }
    return out;
}

}  // namespace

TEST_F(ExchangeFileTest, RandomBytesInEveryEncoding) {
    std::mt19937 rng(20240601);
    const std::string marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    for (const std::string &mark : marks) {
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(mark.size() * 10 + round);
            TJGdata fresh;
            const std::string path = dir.File("junk.txt");
            // An odd size leaves half a code unit at the end of a UTF-16 file.
            ASSERT_TRUE(WriteBytes(path, mark + Junk(rng, 200001)));
            EXPECT_TRUE(fresh.OpenTempFile(U16(path)));
            EXPECT_EQ(fresh.MojiCode, mark.size() == 3);
            ExpectConsistentStores(fresh);
        }
    }
}

TEST_F(ExchangeFileTest, InvalidUtf8AfterTheMarkBecomesReplacementCharacters) {
    ASSERT_TRUE(
        OpenBytes("\xEF\xBB\xBF"
                  "ch 0 0 1 0 \"a\xFF\xC0\x80\xED\xA0\x80"
                  "b\r\nhk 5\r\n"));
    EXPECT_TRUE(jg.MojiCode);
    EXPECT_EQ(jg.Jikukaku, 5);
    ASSERT_EQ(jg.EntTextN, 1);
    const std::u16string &st = jg.EntText[0].st;
    ASSERT_GE(st.size(), 3u);
    EXPECT_EQ(st.front(), u'a');
    EXPECT_EQ(st.back(), u'b');
    EXPECT_NE(st.find(u'\xFFFD'), std::u16string::npos);
}

TEST_F(ExchangeFileTest, Utf16WithOddByteCountAndLoneSurrogates) {
    // hk 7, then a text with a lone high surrogate, a key that is a lone low surrogate,
    // and half a code unit at the end.
    const std::u16string text = u"hk 7\nch 0 0 1 0 \"\xD800x\n\xDC00 1 2 3\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    ASSERT_TRUE(OpenBytes(bytes + "A"));
    EXPECT_FALSE(jg.MojiCode);
    EXPECT_EQ(jg.Jikukaku, 7);
    ASSERT_EQ(jg.EntTextN, 1);
    EXPECT_EQ(jg.EntText[0].st, std::u16string(u"\xD800x"));
    ASSERT_EQ(jg.EntLineN, 1);  // the key is no number: 0
    EXPECT_EQ(jg.EntLine[0].x1, 0);
    EXPECT_EQ(jg.EntLine[0].y2, 3);
}

TEST_F(ExchangeFileTest, NulBytesStayInsideTheirToken) {
    ASSERT_TRUE(OpenBytes("hk\0 30\r\nch 0 0 1 0 \"a\0b\r\nci 0 0 5\r\n"s));
    EXPECT_EQ(jg.Jikukaku, 0);  // the key is "hk" and a NUL: unknown
    ASSERT_EQ(jg.EntTextN, 1);
    EXPECT_EQ(jg.EntText[0].st, std::u16string(u"a\0b", 3));
    EXPECT_EQ(jg.EntCircN, 1);
}

TEST_F(ExchangeFileTest, TenMegabyteLines) {
    const size_t kSize = 10 * 1024 * 1024;
    std::string text = "ch 0 0 1 0 \"";
    while (text.size() < kSize) text += "寸法 ";
    std::string numbers;
    numbers.reserve(kSize);
    while (numbers.size() < kSize) numbers += "1 ";
    std::string junk(kSize, '\xE5');  // lead bytes without their continuation
    ASSERT_TRUE(
        OpenBytes("\xEF\xBB\xBF" + text + "\r\n" + numbers + "\r\n" + junk + "\r\nhk 9\r\n"));
    ASSERT_EQ(jg.EntTextN, 1);
    EXPECT_GT(jg.EntText[0].st.size(), kSize / 3);
    EXPECT_EQ(jg.EntText[0].st.substr(0, 3), u"寸法 ");
    EXPECT_EQ(jg.EntN, 1);  // 400 numbers are no record
    EXPECT_EQ(jg.Jikukaku, 9);
}

TEST_F(ExchangeFileTest, LongLinesKeepTheirFirstTokens) {
    std::string rgb = "hrgb";
    for (int j = 1; j <= 1000; ++j) rgb += " " + std::to_string(j);
    std::string solid = "sl 0 0 10 0 10 10 0 10";
    for (int j = 0; j < 100000; ++j) solid += " 5";
    std::string scales = "hs";
    for (int j = 1; j <= 100000; ++j) scales += " " + std::to_string(j);
    Open({U16(rgb), U16(solid), U16(scales)});
    EXPECT_EQ(jg.RGB[0], 1);
    EXPECT_EQ(jg.RGB[355], 356);
    EXPECT_FALSE(jg.Zusun);  // the field after RGB is untouched
    ASSERT_EQ(jg.EntSld4N, 1);
    EXPECT_EQ(jg.EntSld4[0].y4, 10);
    EXPECT_EQ(jg.LGrpScale[15], 16);
}

TEST_F(ExchangeFileTest, NumbersOutOfRangeReadAsZero) {
    Open({u"ci 1e400 -1e400 5", u"pt 1e308 2", u"pt 1 2 3 4 99999999999"});
    ASSERT_EQ(jg.EntCircN, 1);
    EXPECT_EQ(jg.EntCirc[0].cx, 0);
    EXPECT_EQ(jg.EntCirc[0].cy, 0);
    EXPECT_EQ(jg.EntCirc[0].cr, 5);
    ASSERT_EQ(jg.EntPntN, 1);
    EXPECT_EQ(jg.EntPnt[0].px, 1e308);
    ASSERT_EQ(jg.EntMarkN, 1);
    EXPECT_EQ(jg.EntMark[0].cod, 0);
}
