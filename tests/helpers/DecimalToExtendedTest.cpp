// The exact reading of long number texts, checked without any library parser (so these run
// on every platform): hard cases with their known bits, and generated texts at and beside
// the midpoints between neighbouring 64-bit values, whose rounding follows from their
// construction. CUMDIM_EXACT_CHECKS=N takes N generated midpoints instead of 3,000.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "ExactDecimal.h"
#include "helpers/DecimalToExtended.h"
#include "helpers/MyFunc.h"
#include "helpers/NumberParsing.h"
#include "support/TestUtil.h"

namespace {

const Uint128 kOne = 1;

Extended Read(const NumberPieces &p) {
    return DecimalToExtended(U16(p.intDigits), U16(p.fracDigits), U16(p.exponent));
}

// The pieces of a text of the grammar without sign: digits, point, digits, exponent.
NumberPieces Pieces(const std::string &text) {
    NumberPieces p;
    const size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    if (e != std::string::npos) p.exponent = text.substr(e + 1);
    const size_t point = mantissa.find('.');
    p.intDigits = mantissa.substr(0, point);
    if (point != std::string::npos) p.fracDigits = mantissa.substr(point + 1);
    return p;
}

uint64_t DoubleBits(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

long MidpointCount() {
    return CheckCountFromEnvironment("CUMDIM_EXACT_CHECKS", 3000);
}

}  // namespace

TEST(DecimalToExtended, HardCasesGiveKnownBits) {
    // The 80 bits (sign and exponent:significand) as glibc's correctly rounded strtold gives
    // them, and the Double that StrToFloatSafe makes of the whole text (0 beyond Double).
    struct Case {
        std::string text;
        const char *extended;
        uint64_t dbl;
    };
    const Case cases[] = {
        // 1 + 2^-53 + 2^-70: onto the Double midpoint at 64 bits, then down to even.
        {"1.0000000000000001110231494954629083427022351315827108919620513916015625",
         "3fff:8000000000000400", 0x3ff0000000000000},
        // 2^-1075, half the smallest Double, in full: to even, 0.
        {Spell(ExactDecimal(1, -1075), 0, 0).Text(), "3bcc:8000000000000000", 0},
        // ... plus a one 1,000 digits further: still 2^-1075 at 64 bits, so still 0.
        {Spell(NudgedUp(ExactDecimal(1, -1075), 1000), 0, 0).Text(), "3bcc:8000000000000000", 0},
        // (2^64 + 1) 2^-1139: a 64-bit midpoint, to even; a hair above it goes up, and then
        // the Double is the smallest subnormal.
        {Spell(ExactDecimal((kOne << 64) + 1, -1139), 0, 0).Text(), "3bcc:8000000000000000", 0},
        {Spell(NudgedUp(ExactDecimal((kOne << 64) + 1, -1139), 3), -330, 2).Text(),
         "3bcc:8000000000000001", 1},
        // The largest subnormal plus half its step: a Double midpoint, to the even 2^-1022.
        {Spell(ExactDecimal((kOne << 53) - 1, -1075), 0, 0).Text(), "3c00:fffffffffffff800",
         0x0010000000000000},
        // The smallest 64-bit midpoints worked out (819 digits), a hair below one of them.
        {Spell(ExactDecimal((kOne << 65) - 1, -1143), 0, 0).Text(), "3bc9:8000000000000000", 0},
        {Spell(NudgedDown(ExactDecimal((kOne << 65) - 1, -1143), 2), 0, 0).Text(),
         "3bc8:ffffffffffffffff", 0},
        // Double's largest value plus half its step: exact at 64 bits, to even, infinity: 0.
        {Spell(ExactDecimal((kOne << 54) - 1, 970), 0, 0).Text(), "43fe:fffffffffffffc00", 0},
        {Spell(NudgedDown(ExactDecimal((kOne << 54) - 1, 970), 5), 308, 0).Text(),
         "43fe:fffffffffffffc00", 0},
        // Half a 64-bit step below that: to even, the same; a hair less: the largest Double.
        {Spell(ExactDecimal((kOne << 65) - (kOne << 11) - 1, 959), 0, 0).Text(),
         "43fe:fffffffffffffc00", 0},
        {Spell(NudgedDown(ExactDecimal((kOne << 65) - (kOne << 11) - 1, 959), 900), 0, 0).Text(),
         "43fe:fffffffffffffbff", 0x7fefffffffffffff},
        {"1.7976931348623158e308", "43fe:fffffffffffffbaf", 0x7fefffffffffffff},
        {"1.797693134862315808e308", "43fe:fffffffffffffc01", 0},
        {"1e309", "7fff:8000000000000000", 0},
        // From 10^-325 on values are worked out; below they are 0 (the Double is 0 anyway).
        {"1e-325", "3bc7:a5ced43b7e3e9188", 0},
        {"1.00000000000000000001e-325", "3bc7:a5ced43b7e3e9188", 0},
        {"9.99999999999999999999e-326", "0000:0000000000000000", 0},
        {"0.1000000000000000055511151231257827021181583404541015625000", "3ffb:ccccccccccccd000",
         0x3fb999999999999a},
        {"123456789012345678901234567890123456789e-50", "3fd7:adbffef492b3a45b",
         0x3d75b7ffde925675},
        {"0.000000000000000000000000000000000000000000000000012345678901234567890123e+60",
         "4020:b7f7070d4f03290a", 0x4206fee0e1a9e065},
        {"2.2250738585072011e-308", "3c00:fffffffffffff6d5", 0x000fffffffffffff},
        {"2.2250738585072012e-308", "3c00:fffffffffffffa12", 0x0010000000000000},
        {"4.9406564584124654e-324", "3bcc:ffffffffffffff64", 1},
        {"000000000000000000000000.000", "0000:0000000000000000", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.size() > 100
                         ? c.text.substr(0, 50) + "..." + c.text.substr(c.text.size() - 50)
                         : c.text);
        const Extended x = Read(Pieces(c.text));
        EXPECT_EQ(Bits(x), c.extended);
        EXPECT_EQ(DoubleBits(StrToFloatSafe(U16(c.text))), c.dbl);
        // Negative: the same with the sign, but 0 beyond Double's range.
        const bool beyond = std::isinf(static_cast<double>(x));
        EXPECT_EQ(DoubleBits(StrToFloatSafe(U16("-" + c.text))),
                  beyond ? 0 : c.dbl | uint64_t{1} << 63);
    }
}

TEST(DecimalToExtended, MidpointsGoToEvenAndAHairDecides) {
    // For a significand m and its unit 2^q: the midpoint (2m + 1) 2^(q-1) goes to the even
    // one of m and m + 1, a hair above it to m + 1 (even when the hair is 1,000 digits
    // further on, beyond the digits that are worked out), a hair below to m, and m itself
    // stays. Each text is written in one of several forms (plain, with an exponent, with
    // leading zeros), and read with a sign through StrToFloatSafe as well.
    std::mt19937_64 rng(20240611);
    const auto pick = [&](int64_t lo, int64_t hi) {
        return lo + static_cast<int64_t>(rng() % static_cast<uint64_t>(hi - lo + 1));
    };
    const long count = MidpointCount();
    long failures = 0;
    for (long i = 0; i < count && failures < 10; ++i) {
        uint64_t m = rng() | uint64_t{1} << 63;
        if (i % 50 == 0) m = ~uint64_t{0};  // m + 1 is the next binade
        if (i % 50 == 1) m = uint64_t{1} << 63;
        // Units across the worked-out range (values from 10^-325 to below 10^309), often at
        // its ends and around Double's smallest normal and subnormal values.
        int64_t q = 0;
        switch (i % 4) {
            case 0:
                q = pick(-1142, 962);
                break;
            case 1:
                q = pick(-1142, -1070);
                break;
            case 2:
                q = pick(940, 962);
                break;
            default:
                q = pick(-1090, -1080);
                break;
        }
        const DecimalNumber mid = ExactDecimal(2 * static_cast<Uint128>(m) + 1, q - 1);
        const Uint128 even = (m & 1u) == 0 ? m : static_cast<Uint128>(m) + 1;
        struct Variant {
            DecimalNumber text;
            Uint128 expected;
        };
        const Variant variants[] = {
            {mid, even},
            {WithTrailingZeros(mid, pick(1, 1200)), even},
            {NudgedUp(mid, pick(0, 5)), static_cast<Uint128>(m) + 1},
            {NudgedUp(mid, 1000), static_cast<Uint128>(m) + 1},
            {NudgedDown(mid, pick(0, 5)), m},
            {ExactDecimal(m, q), m},
        };
        for (const Variant &v : variants) {
            const int64_t lead = static_cast<int64_t>(v.text.digits.size()) - 1 + v.text.scale;
            const int64_t shown = rng() % 3 == 0 ? 0 : lead + pick(-40, 40);
            const NumberPieces pieces = Spell(v.text, shown, static_cast<int>(pick(0, 2)));
            const Extended want = ExtendedOfRounded(v.expected, q);
            const Extended got = Read(pieces);
            const double rounded = -static_cast<double>(want);
            const double wantDouble = std::isfinite(rounded) ? rounded : 0;
            const double gotDouble = StrToFloatSafe(U16("-" + pieces.Text()));
            if (SameBits(got, want) && DoubleBits(gotDouble) == DoubleBits(wantDouble)) continue;
            ++failures;
            ADD_FAILURE() << "m " << std::hex << m << std::dec << " q " << q << ": "
                          << pieces.Text().substr(0, 60) << "... gives " << Bits(got) << ", not "
                          << Bits(want) << "; Double " << std::hex << DoubleBits(gotDouble)
                          << ", not " << DoubleBits(wantDouble) << std::dec;
        }
    }
}
