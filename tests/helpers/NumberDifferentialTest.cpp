// StrToFloatSafe against its exact reference over millions of generated number texts: every
// result must be the same Double, bit for bit (the sign of zero included). The count is set
// by CUMDIM_NUMBER_CHECKS (default two million, a few seconds).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "helpers/MyFunc.h"
#include "helpers/NumberParsing.h"
#include "support/TestUtil.h"

namespace {

// Wide enough for the exact decimals of 64-bit halfway points.
__extension__ typedef unsigned __int128 Wide;

long CheckCount() {
    return CheckCountFromEnvironment("CUMDIM_NUMBER_CHECKS", 2000000);
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The decimal digits of an unsigned 128-bit integer.
std::string Digits(Wide v) {
    if (v == 0) return "0";
    std::string s;
    while (v > 0) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return s;
}

// v / 2^k written exactly: v * 5^k with the point k places from the right (v * 5^k must fit).
std::string ExactBinaryFraction(Wide v, int k) {
    for (int i = 0; i < k; ++i) v *= 5;
    std::string d = Digits(v);
    if (static_cast<int>(d.size()) <= k) d.insert(0, static_cast<size_t>(k) + 1 - d.size(), '0');
    d.insert(d.size() - static_cast<size_t>(k), ".");
    return d;
}

class TextMaker {
public:
    explicit TextMaker(uint64_t seed) : rng_(seed) {}

    // A text of one of the kinds below, chosen at random.
    std::string Next() {
        switch (Pick(8)) {
            case 0:
                return ShortDecimal();
            case 1:
                return LongDecimal();
            case 2:
                return WithExponent();
            case 3:
                return DoubleHalfway();
            case 4:
                return ExtendedHalfway();
            case 5:
                return Garbage();
            case 6:
                return Integer();
            default:
                return FewDecimals();
        }
    }

private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }

    std::string DigitString(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + Pick(10)));
        return s;
    }

    // Blanks, sign, leading zeros: the grammar's optional parts.
    std::string Decorate(std::string body) {
        if (Pick(4) == 0) body.insert(0, std::string(static_cast<size_t>(Pick(3)), '0'));
        const int sign = Pick(6);
        if (sign == 0) body.insert(0, "-");
        if (sign == 1) body.insert(0, "+");
        if (Pick(8) == 0) body.insert(0, " ");
        return body;
    }

    // Up to 19 significant digits with the point anywhere: the fast path's ground.
    std::string ShortDecimal() {
        const int n = 1 + Pick(19);
        std::string d = DigitString(n);
        const int point = Pick(n + 1);
        if (Pick(3) != 0) d.insert(static_cast<size_t>(point), ".");
        return Decorate(d);
    }

    // 18 to 30 digits: around the 19-digit limit and beyond.
    std::string LongDecimal() {
        const int n = 18 + Pick(13);
        std::string d = DigitString(n);
        d.insert(static_cast<size_t>(Pick(n + 1)), ".");
        return Decorate(d);
    }

    // Exponents around the limit of 27 and far beyond, with a point or without.
    std::string WithExponent() {
        std::string d = ShortDecimal();
        const int e = Pick(5) == 0 ? Pick(700) - 350 : Pick(71) - 35;
        d += Pick(2) ? "e" : "E";
        if (e >= 0 && Pick(2)) d += "+";
        d += std::to_string(e);
        return d;
    }

    std::string Integer() { return Decorate(DigitString(1 + Pick(21))); }

    // A 53-bit integer over 10^k with k <= 4 (the shortcut that skips extended arithmetic),
    // the point placed by k.
    std::string FewDecimals() {
        const uint64_t m = rng_() >> Pick(64);
        std::string d = std::to_string(m & ((uint64_t{1} << 53) - 1));
        const int k = 1 + Pick(4);
        if (static_cast<int>(d.size()) <= k)
            d.insert(0, static_cast<size_t>(k) + 1 - d.size(), '0');
        d.insert(d.size() - static_cast<size_t>(k), ".");
        return Decorate(d);
    }

    // The exact halfway point between two neighbouring Doubles, or a text a digit beside it,
    // printed to 17 to 21 significant digits: where the two roundings meet.
    std::string DoubleHalfway() {
        const uint64_t m = (uint64_t{1} << 52) | (rng_() & ((uint64_t{1} << 52) - 1));
        const int k = Pick(64) + 1;  // value (2m + 1) / 2^k
        const Wide odd = 2 * static_cast<Wide>(m) + 1;
        if (k <= 20) return Trimmed(ExactBinaryFraction(odd, k), 17 + Pick(5));
        const long double v =
            static_cast<long double>(odd) / static_cast<long double>(static_cast<Wide>(1) << k);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*Le", 16 + Pick(5), v);
        return Nudged(buf);
    }

    // The exact halfway point between two neighbouring 64-bit values.
    std::string ExtendedHalfway() {
        const uint64_t m = (uint64_t{1} << 63) | (rng_() >> 1);
        const Wide odd = 2 * static_cast<Wide>(m) + 1;
        const int k = Pick(21);  // (2m + 1) / 2^k, exact below 2^128 for k <= 20
        return Nudged(k == 0 ? Digits(odd) : ExactBinaryFraction(odd, k));
    }

    // The first `digits` significant digits of an exact decimal (cut, not rounded), maybe
    // nudged in the last one.
    std::string Trimmed(const std::string &exact, int digits) {
        std::string out;
        int significant = 0;
        for (char c : exact) {
            if (c == '.') {
                out.push_back(c);
                continue;
            }
            if (significant == 0 && c == '0') {
                out.push_back(c);
                continue;
            }
            if (significant >= digits) {
                out.push_back('0');
                continue;
            }
            out.push_back(c);
            ++significant;
        }
        return Nudged(out);
    }

    // Now and then one up or down in the last digit that is not a zero.
    std::string Nudged(std::string s) {
        const int how = Pick(3);
        if (how == 0) return s;
        for (size_t i = s.size(); i-- > 0;) {
            if (s[i] < '1' || s[i] > '8') continue;
            s[i] = static_cast<char>(s[i] + (how == 1 ? 1 : -1));
            break;
        }
        return s;
    }

    // Short texts from the characters that matter to the grammar.
    std::string Garbage() {
        static const char kChars[] = "0123456789.eE+- ,x";
        std::string s;
        const int n = Pick(8);
        for (int i = 0; i < n; ++i) s.push_back(kChars[Pick(sizeof kChars - 1)]);
        return s;
    }

    std::mt19937_64 rng_;
};

}  // namespace

// The text's first 16 bytes as two little-endian words, the bytes past it taken from `after`
// (what follows a token in its line: anything).
void Window(const std::string &text, const std::string &after, uint64_t &lo, uint64_t &hi) {
    char bytes[16];
    const std::string line = text + after + std::string(16, '7');
    std::memcpy(bytes, line.data(), sizeof bytes);
    std::memcpy(&lo, bytes, sizeof lo);
    std::memcpy(&hi, bytes + 8, sizeof hi);
}

// The same Double from the units, from the bytes, and from the bytes with their first 16 given
// beside them, whatever follows the text.
TEST(StrToFloatSafe, FastPathGivesTheExactReferenceResult) {
    const long count = CheckCount();
    TextMaker maker(20240607);
    std::mt19937_64 rng(7);
    static const char *const kAfter[] = {"", " ", "\t1.5", ".", "5", "e3", " 12345678.25", "-"};
    long fails = 0;
    for (long i = 0; i < count; ++i) {
        const std::string text = maker.Next();
        const std::u16string u = U16(text);
        const double exact = StrToFloatReference(u);
        uint64_t lo = 0, hi = 0;
        Window(text, kAfter[rng() % std::size(kAfter)], lo, hi);
        const double results[] = {StrToFloatSafe(u), AsciiToFloatSafe(text),
                                  AsciiToFloatSafe(text, lo, hi)};
        for (const double result : results) {
            if (!SameBits(result, exact)) {
                ADD_FAILURE() << "\"" << text << "\": " << result << " but exactly " << exact;
                ++fails;
            }
        }
        if (fails >= 20) break;
    }
}

TEST(StrToFloatSafe, EdgesOfTheFastPath) {
    // Each row on one side of a limit of the fast path, read against the reference.
    const char *const texts[] = {
        "9999999999999999999",
        "10000000000000000000",
        "18446744073709551615",
        "1e27",
        "1e28",
        "1e-27",
        "1e-28",
        "0.0001",
        "0.00001",
        "9007199254740993",
        "9007199254740993.5",
        "900719925474099.35",
        "0e999999999",
        "-0e-999999999",
        "-0.000",
        "1e100000",
        "1e100001",
        "123456789012345678.9",
        "0.1234567890123456789",
        "1.7976931348623157e308",
        "2.4703282292062328e-324",
        "4.9406564584124654e-324",
        "1e-400",
        "-1e-400",
        "5e-324",
        "2.2250738585072011e-308",
        "  -.5e-3",
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017"
        "977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273"
        "854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704"
        "342711559699508093042880177904174497792",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const double exact = StrToFloatReference(U16(text));
        EXPECT_TRUE(SameBits(StrToFloatSafe(U16(text)), exact));
        EXPECT_TRUE(SameBits(AsciiToFloatSafe(text), exact));
        uint64_t lo = 0, hi = 0;
        Window(text, "9", lo, hi);
        EXPECT_TRUE(SameBits(AsciiToFloatSafe(text, lo, hi), exact));
    }
}

TEST(StrToFloatSafe, EdgesOfTheShortShape) {
    // Around the limits of the digits read 8 at a time: eight before and after the point,
    // the sign, the point alone or last, zeros, a character that is no digit beside them.
    const char *const texts[] = {
        "12345678",
        "123456789",
        "12345678.12345678",
        "12345678.123456789",
        "-12345678.5",
        "+.12345678",
        "1.",
        ".5",
        ".",
        "-",
        "+",
        "-.",
        "0",
        "-0",
        "-0.0",
        "00000000.00000000",
        "0.0001",
        "0.00001",
        "99999999.99999999",
        "1.2.3",
        "1-2",
        "1..2",
        "--1",
        "+-1",
        "12/4",
        "12:4",
        "1 2",
        "123456789012345",
        "1234567.8901234",
        "-1234567.89012345",
        "5e1",
        "",
        "1.123456789",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const double exact = StrToFloatReference(U16(text));
        for (const char *after : {"", "5", ".5", " 1"}) {
            uint64_t lo = 0, hi = 0;
            Window(text, after, lo, hi);
            EXPECT_TRUE(SameBits(AsciiToFloatSafe(text, lo, hi), exact)) << after;
        }
    }
}
