// Prints the bits that DecimalToExtended and StrToFloatSafe give for generated hard number
// texts, one "extended double" line each. Built for Linux and for Windows, the two outputs
// must be the same file; scripts/number-crosscheck compares them. The texts are made here
// from integers only, so both builds see the same ones.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "helpers/DecimalToExtended.h"
#include "helpers/ExactDecimal.h"
#include "helpers/MyFunc.h"

namespace {

std::u16string U16(const std::string &s) {
    return std::u16string(s.begin(), s.end());
}

void Check(const std::string &intDigits, const std::string &fracDigits,
           const std::string &exponent) {
    const Extended x = DecimalToExtended(U16(intDigits), U16(fracDigits), U16(exponent));
    std::string text = intDigits + "." + fracDigits;
    if (!exponent.empty()) text += "e" + exponent;
    const double d = StrToFloatSafe(U16(text));
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    uint64_t mantissa, dbits;
    uint16_t signExponent;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::memcpy(&signExponent, bytes + 8, sizeof signExponent);
    std::memcpy(&dbits, &d, sizeof dbits);
    std::printf("%04x%016llx %016llx\n", signExponent, static_cast<unsigned long long>(mantissa),
                static_cast<unsigned long long>(dbits));
}

}  // namespace

int main(int argc, char **argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 300000;
    std::mt19937_64 rng(2024);
    const auto pick = [&](long lo, long hi) {
        return lo + static_cast<long>(rng() % static_cast<uint64_t>(hi - lo + 1));
    };
    const auto digits = [&](long n) {
        std::string s;
        for (long i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + pick(0, 9)));
        return s;
    };
    for (long i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            // At or beside a midpoint between neighbouring 64-bit values, written in full.
            const uint64_t m = rng() | uint64_t{1} << 63;
            const long q = i % 4 == 0 ? pick(-1142, 962) : pick(-1142, -1060);
            DecimalNumber d = ExactDecimal(2 * static_cast<Uint128>(m) + 1, q - 1);
            if (i % 8 == 2) d = NudgedUp(d, pick(0, 3));
            if (i % 8 == 4) d = NudgedDown(d, pick(0, 3));
            if (i % 8 == 6) d = NudgedUp(d, 900);
            const NumberPieces p = Spell(d, pick(-30, 30), 0);
            Check(p.intDigits, p.fracDigits, p.exponent);
            continue;
        }
        // 20 to 60 digits, or a few hundred, with exponents across Double's range and beyond;
        // runs of zeros and nines make the texts lie close to the rounding boundaries.
        const long n = i % 10 == 0 ? pick(100, 900) : pick(20, 60);
        std::string all = digits(n);
        if (i % 3 == 0) {
            const long at = pick(1, n - 1);
            for (long k = at; k < n && k < at + pick(15, 40); ++k) all[k] = i % 2 ? '0' : '9';
        }
        const long point = pick(0, n);
        const long e = i % 5 == 0 ? pick(-1200, 350) : pick(-40, 40);
        Check(all.substr(0, point), all.substr(point), std::to_string(e));
    }
    return 0;
}
