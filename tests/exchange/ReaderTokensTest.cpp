// The tokenizer of exchange-file lines: separators, quotes, "=", full-width and control
// characters, surrogates and the limit of 400 tokens.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exchange/JwwGaibuTokens.h"
#include "support/TestUtil.h"

namespace {

std::vector<std::u16string> TokensOf(const LineTokens &tok) {
    std::vector<std::u16string> out;
    for (int k = 0; k < tok.Count(); ++k) out.emplace_back(tok.Token(k));
    return out;
}

// The splitting rules one character at a time, as plainly as they can be said: a blank or
// tab ends a token that holds anything; a quote is dropped and the rest of the line joins the
// current token; an "=" stays and so does the rest of the line; 400 tokens at most.
std::vector<std::u16string> PlainTokens(std::u16string_view line) {
    std::vector<std::u16string> out;
    std::u16string current;
    for (size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (c == u'"') {
            current += line.substr(i + 1);
            out.push_back(current);
            return out;
        }
        if (c == u'=') {
            current += line.substr(i);
            out.push_back(current);
            return out;
        }
        if (c == u' ' || c == u'\t') {
            if (!current.empty()) {
                out.push_back(current);
                current.clear();
                if (out.size() == LineTokens::kMaxTokens) return out;
            }
            continue;
        }
        current += c;
    }
    out.push_back(current);
    return out;
}

}  // namespace

TEST(LineTokens, SplitsRandomLinesAsThePlainRulesDo) {
    // Separators, quotes and "=" at every position of lines of every length, so that they
    // fall at each place of the eight-unit blocks the splitting scans.
    std::u16string alphabet = u"    \t\"=a1.-\u3042\U00020BB7";
    alphabet.push_back(u'\0');
    std::mt19937 rng(20261215);
    LineTokens tok;
    for (int round = 0; round < 20000; ++round) {
        std::u16string line(rng() % 70, u' ');
        for (char16_t &c : line) c = alphabet[rng() % alphabet.size()];
        tok.Split(line);
        ASSERT_EQ(TokensOf(tok), PlainTokens(line)) << "round " << round;
    }
}

TEST(LineTokens, SplitsLongLinesAsThePlainRulesDo) {
    // Lines of up to 2000 units, mostly token characters: the special characters fall in
    // every block of sixteen and in the last, partial one; blanks are frequent enough to pass
    // 400 tokens, quotes and "=" rare enough to come late in the line.
    std::mt19937 rng(20261216);
    LineTokens tok;
    for (int round = 0; round < 3000; ++round) {
        std::u16string line(rng() % 2000, u'7');
        for (char16_t &c : line) {
            const unsigned r = rng() % 1000;
            if (r < 250)
                c = u' ';
            else if (r < 280)
                c = u'\t';
            else if (r < 281)
                c = u'"';
            else if (r < 282)
                c = u'=';
            else if (r < 300)
                c = u'\u3042';
        }
        tok.Split(line);
        ASSERT_EQ(TokensOf(tok), PlainTokens(line)) << "round " << round;
    }
}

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
    const std::u16string quoted = line + u"\"text";  // the tokens point into the line
    tok.Split(quoted);
    EXPECT_EQ(tok.Count(), 400);
    EXPECT_EQ(tok.Token(399), u"7");
    line.pop_back();
    tok.Split(line);
    EXPECT_EQ(tok.Count(), 400);
}
