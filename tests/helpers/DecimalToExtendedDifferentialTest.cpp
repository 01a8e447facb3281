// The exact reading of long number texts against glibc's correctly rounded strtold (under a
// "C" locale object), bit for bit at 64 bits and for the Double that StrToFloatSafe makes.
// Linux only: other C libraries may round differently. The default run takes 100,000
// generated texts; CUMDIM_EXACT_CHECKS=N takes N instead.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "ExactDecimal.h"
#include "helpers/DecimalToExtended.h"
#include "helpers/NumberParsing.h"
#include "support/TestUtil.h"

namespace {

Extended LibraryRead(const std::string &text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtold_l(text.c_str(), nullptr, c);
}

long CheckCount() {
    return CheckCountFromEnvironment("CUMDIM_EXACT_CHECKS", 100000);
}

class TextMaker {
public:
    explicit TextMaker(uint64_t seed) : rng_(seed) {}

    NumberPieces Next() {
        switch (Pick(0, 6)) {
            case 0:
                return RandomDigits(20, 60, -40, 40);
            case 1:
                return RandomDigits(100, 400, -700, 300);
            case 2:
                return NearMidpoint();
            case 3:
                return RandomDigits(20, 40, 290, 320);  // near Double's overflow
            case 4:
                return RandomDigits(20, 40, -345, -290);  // Double's subnormals and below
            case 5:
                return TinyDigitLater();
            default:
                return RandomDigits(20, 60, -10, 10, /*leadingZeros=*/Pick(1, 30));
        }
    }

private:
    int64_t Pick(int64_t lo, int64_t hi) {
        return lo + static_cast<int64_t>(rng_() % static_cast<uint64_t>(hi - lo + 1));
    }

    std::string Digits(int64_t n) {
        std::string s;
        for (int64_t i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + Pick(i == 0, 9)));
        return s;
    }

    // n digits whose first one weighs 10^lead, lead in [leadLo, leadHi], in some form.
    NumberPieces RandomDigits(int64_t nLo, int64_t nHi, int64_t leadLo, int64_t leadHi,
                              int leadingZeros = 0) {
        DecimalNumber d;
        d.digits = Digits(Pick(nLo, nHi));
        d.scale = Pick(leadLo, leadHi) - static_cast<int64_t>(d.digits.size()) + 1;
        return Spell(d, Shown(d), leadingZeros);
    }

    // "0.000...0001e+N": one non-zero digit far behind the point, the exponent bringing it
    // back, now and then followed by many more digits.
    NumberPieces TinyDigitLater() {
        DecimalNumber d;
        d.digits = Pick(0, 1) ? Digits(1) : Digits(Pick(20, 900));
        const int64_t lead = Pick(-330, 310);
        d.scale = lead - static_cast<int64_t>(d.digits.size()) + 1;
        return Spell(d, lead - Pick(0, 2000), static_cast<int>(Pick(0, 3)));
    }

    // At or beside an exact midpoint between two 64-bit values, with trailing zeros or a
    // far-away digit; significands and units across the range, often at its ends.
    NumberPieces NearMidpoint() {
        const uint64_t m = rng_() | uint64_t{1} << 63;
        const int64_t q =
            Pick(0, 2) == 0 ? Pick(-1142, 962) : (Pick(0, 1) ? Pick(-1142, -1060) : Pick(930, 962));
        DecimalNumber d = ExactDecimal(2 * static_cast<Uint128>(m) + 1, q - 1);
        switch (Pick(0, 5)) {
            case 0:
                break;
            case 1:
                d = WithTrailingZeros(d, Pick(1, 50));
                break;
            case 2:
                d = NudgedUp(d, Pick(0, 3));
                break;
            case 3:
                d = NudgedDown(d, Pick(0, 3));
                break;
            case 4:
                d = NudgedUp(d, Pick(800, 1200));
                break;
            default:
                d = ExactDecimal(m, q);
                break;
        }
        return Spell(d, Shown(d), static_cast<int>(Pick(0, 1)));
    }

    // No exponent, or one near the first digit's weight.
    int64_t Shown(const DecimalNumber &d) {
        if (Pick(0, 2) == 0) return 0;
        return static_cast<int64_t>(d.digits.size()) - 1 + d.scale + Pick(-25, 25);
    }

    std::mt19937_64 rng_;
};

}  // namespace

TEST(DecimalToExtended, MatchesGlibcStrtoldBitForBit) {
    TextMaker maker(20240612);
    const long count = CheckCount();
    long failures = 0;
    for (long i = 0; i < count && failures < 10; ++i) {
        const NumberPieces p = maker.Next();
        const std::string text = p.Text();
        const Extended library = LibraryRead(text);
        const Extended got =
            DecimalToExtended(U16(p.intDigits), U16(p.fracDigits), U16(p.exponent));
        // Only values from 10^-325 up to below 10^309 are worked out: smaller ones give 0 and
        // larger ones infinity. The library's rounded value may equal a bound itself; then
        // either answer is right.
        bool same = SameBits(got, library);
        if (library < 1e-325L) same = got == 0;
        if (library > 1e309L) same = std::isinf(got);
        if (library == 1e-325L || library == 1e309L) same = same || got == 0 || std::isinf(got);
        // The whole reading, with a sign: the library's value rounded to Double, 0 beyond it.
        const double rounded = static_cast<double>(-library);
        const double want = std::isfinite(rounded) ? rounded : 0;
        const double gotDouble = StrToFloatReference(U16("-" + text));
        same = same && std::memcmp(&want, &gotDouble, sizeof want) == 0;
        if (same) continue;
        ++failures;
        ADD_FAILURE() << text.substr(0, 80) << (text.size() > 80 ? "..." : "") << " ("
                      << text.size() << " characters): " << Bits(got) << " but glibc "
                      << Bits(library);
    }
}
#endif  // _WIN32
