// The tokenizer of exchange-file lines: separators, quotes, "=", full-width and control
// characters, surrogates and the limit of 400 tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JwwGaibuTokens.h"
#include "TestUtil.h"

namespace {

std::vector<std::u16string> TokensOf(const LineTokens &tok) {
    std::vector<std::u16string> out;
    for (int k = 0; k < tok.Count(); ++k) out.emplace_back(tok.Token(k));
    return out;
}

}  // namespace

TEST(LineTokens, SplitsAsTheHostWritesLines) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> tokens;
    };
    const Case cases[] = {
        {u"hk 30", {u"hk", u"30"}},
        {u"hk 30 ", {u"hk", u"30", u""}},  // a trailing separator counts an empty token
        {u"  hk   30", {u"hk", u"30"}},    // runs of separators make no empty tokens
        {u"hk\t30", {u"hk", u"30"}},
        {u"ch 1 2 3 4 \"寸法 100", {u"ch", u"1", u"2", u"3", u"4", u"寸法 100"}},
        {u"ch 1 2 3 4 \"a\tb \"c\"", {u"ch", u"1", u"2", u"3", u"4", u"a\tb \"c\""}},
        {u"ch 1 2 3 4 \"", {u"ch", u"1", u"2", u"3", u"4", u""}},
        {u"ab\"cd ef", {u"abcd ef"}},  // the quote is dropped, the rest joins the token
        {u"file=C:\\My Drawings\\a.jww", {u"file=C:\\My Drawings\\a.jww"}},
        {u"x a=b \"c d", {u"x", u"a=b \"c d"}},
        {u"cn\"$ＭＳ 明朝", {u"cn$ＭＳ 明朝"}},
        {u"壁　外周 1", {u"壁　外周", u"1"}},  // U+3000 is no separator
        {u"ｱｲ 1", {u"ｱｲ", u"1"}},
        {u"a\x01\rb c", {u"a\x01\rb", u"c"}},
        {u"\U0001F600x 1", {u"\U0001F600x", u"1"}},
        {std::u16string(u"\xD800 \xDC00", 3), {u"\xD800", u"\xDC00"}},
    };
    LineTokens tok;
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.line));
        tok.Split(c.line);
        EXPECT_EQ(TokensOf(tok), c.tokens);
        EXPECT_FALSE(tok.IsBlank());
    }
}

TEST(LineTokens, BlankLinesAreOneEmptyToken) {
    LineTokens tok;
    for (const std::u16string line : {u"", u"   ", u" \t ", u"\""}) {
        SCOPED_TRACE(U8(line));
        tok.Split(line);
        EXPECT_EQ(tok.Count(), 1);
        EXPECT_TRUE(tok.IsBlank());
    }
}

TEST(LineTokens, ReusedBuffersForgetThePreviousLine) {
    LineTokens tok;
    tok.Split(u"ci 1 2 3 4 5 6 7");
    tok.Split(u"pt 9");
    EXPECT_EQ(TokensOf(tok), (std::vector<std::u16string>{u"pt", u"9"}));
    EXPECT_EQ(tok.Token(2), u"");
    EXPECT_EQ(tok.Token(-1), u"");
    EXPECT_EQ(tok.Real(1), 9);
    EXPECT_EQ(tok.Real(5), 0);
    EXPECT_EQ(tok.Int(0), 0);
}

TEST(LineTokens, KeepsTheFirst400TokensOfALongLine) {
    std::u16string line;
    for (int k = 0; k < 100000; ++k) line += std::u16string(u"v") + U16(std::to_string(k)) + u" ";
    LineTokens tok;
    tok.Split(line);
    ASSERT_EQ(tok.Count(), LineTokens::kMaxTokens);
    EXPECT_EQ(tok.Token(0), u"v0");
    EXPECT_EQ(tok.Token(399), u"v399");
    EXPECT_EQ(tok.Token(400), u"");

    // Exactly 400 tokens, and 400 followed by a quoted text: the text has no room.
    line.clear();
    for (int k = 0; k < 400; ++k) line += u"7 ";
    tok.Split(line + u"\"text");
    EXPECT_EQ(tok.Count(), 400);
    EXPECT_EQ(tok.Token(399), u"7");
    line.pop_back();
    tok.Split(line);
    EXPECT_EQ(tok.Count(), 400);
}
