// Decimal to 80-bit extended, exactly: value = N x 10^e with N the leading digits, rounded
// to 64 bits by one long division of big integers, and the result built from its integer
// significand and exponent (no floating-point operation, so no x87 precision setting or
// library parser can change a bit).
#include "helpers/DecimalToExtended.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "helpers/BigNatural.h"

namespace {

// Values from 10^-325 up to below 10^309 are worked out; smaller ones round to a zero Double
// (below 2^-1076 whatever the 64-bit rounding), larger ones to infinity.
constexpr long kFirstLeadTooLarge = 309;
constexpr long kLastLeadTooSmall = -326;

// Significant digits kept; later ones only tell whether any of them is non-zero. Enough to
// decide every rounding: the result changes only at a midpoint between neighbouring 64-bit
// values, m = (2M + 1) 2^q with 2M + 1 < 2^65. For m < 10^309 and q >= 0, m is a whole number
// of at most 309 digits. For q < 0, m = (2M + 1) 5^-q / 10^-q has the significant digits of
// (2M + 1) 5^-q, which ends in 5; m >= 10^-325 needs q >= -1144, so at most
// log10(2^65 5^1144) < 820 of them. A number cut after 820 digits therefore has no midpoint
// strictly between the cut value and the true one: only a cut value that is itself a
// midpoint can go the wrong way, and the "non-zero digits follow" flag settles that tie.
constexpr size_t kKeptDigits = 820;

// An exponent beyond this is saturated: the value is then out of range whatever the digits
// (a text long enough to bring it back holds more than 10^12 characters).
constexpr long kExponentLimit = 1'000'000'000'000;

// The significant digits of the text: up to kKeptDigits of them, the weight of the first as
// a power of ten, and whether a non-zero digit was cut off.
struct LeadingDigits {
    char digits[kKeptDigits];
    size_t count = 0;
    long lead = 0;  // the first digit weighs 10^lead
    bool nonZeroCut = false;
};

long ReadExponent(std::u16string_view text) noexcept {
    size_t p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == u'+' || text[p] == u'-')) negative = text[p++] == u'-';
    long value = 0;
    for (; p < text.size(); ++p)
        if (value < kExponentLimit) value = value * 10 + (text[p] - u'0');
    return negative ? -value : value;
}

// False when every digit is a zero.
bool FindLeadingDigits(std::u16string_view intDigits, std::u16string_view fracDigits, long exponent,
                       LeadingDigits &out) noexcept {
    bool found = false;
    long position = static_cast<long>(intDigits.size());  // weight of the next digit, plus 1
    for (std::u16string_view part : {intDigits, fracDigits}) {
        for (char16_t c : part) {
            --position;
            if (!found) {
                if (c == u'0') continue;
                found = true;
                out.lead = position;
            }
            if (out.count < kKeptDigits)
                out.digits[out.count++] = static_cast<char>(c);
            else if (c != u'0')
                out.nonZeroCut = true;
        }
    }
    if (!found) return false;
    out.lead += exponent;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    return true;
}

// The x87 80-bit layout: the 64-bit significand with its leading one, then sign and biased
// exponent. significand x 2^exponent, significand >= 2^63, inside the normal range.
Extended ExtendedFromParts(uint64_t significand, long exponent) noexcept {
    static_assert(std::numeric_limits<Extended>::max_exponent == 16384 && sizeof(Extended) >= 10);
    constexpr long kBias = 16383;
    const auto signExponent = static_cast<uint16_t>(exponent + 63 + kBias);
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + sizeof significand, &signExponent, sizeof signExponent);
    Extended value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

Extended DecimalToExtended(std::u16string_view intDigits, std::u16string_view fracDigits,
                           std::u16string_view exponentText) noexcept {
    LeadingDigits d;
    if (!FindLeadingDigits(intDigits, fracDigits, ReadExponent(exponentText), d)) return 0;
    if (d.lead >= kFirstLeadTooLarge) return std::numeric_limits<Extended>::infinity();
    if (d.lead <= kLastLeadTooSmall) return 0;

    // value = a / b x 2^e2, from N x 10^e = N 5^e 2^e.
    BigNatural a;
    for (size_t i = 0; i < d.count; ++i) a.MulAdd(10, static_cast<uint32_t>(d.digits[i] - '0'));
    const long e = d.lead - static_cast<long>(d.count) + 1;
    BigNatural b(1);
    if (e >= 0)
        a.MulPow5(e);
    else
        b.MulPow5(-e);

    // floor(log2(a / b)): the difference of the bit lengths, or one less.
    long log2Ratio = a.BitLength() - b.BitLength();
    {
        BigNatural scaledA = a, scaledB = b;
        if (log2Ratio >= 0)
            scaledB.ShiftLeft(log2Ratio);
        else
            scaledA.ShiftLeft(-log2Ratio);
        if (Compare(scaledA, scaledB) < 0) --log2Ratio;
    }

    // The significand q = floor(a / b x 2^shift) has exactly 64 bits.
    const long shift = 63 - log2Ratio;
    if (shift >= 0)
        a.ShiftLeft(shift);
    else
        b.ShiftLeft(-shift);
    uint64_t q = 0;
    BigNatural divisor = b;
    divisor.ShiftLeft(63);
    for (int bit = 63; bit >= 0; --bit) {
        if (Compare(a, divisor) >= 0) {
            a.Subtract(divisor);
            q |= uint64_t{1} << bit;
        }
        divisor.HalveDown();
    }

    // a is now the remainder: round by comparing it with half the divisor b.
    a.ShiftLeft(1);
    const int half = Compare(a, b);
    long exponent = e - shift;
    if (half > 0 || (half == 0 && (d.nonZeroCut || (q & 1u) != 0))) {
        if (++q == 0) {  // 2^64: the next binade
            q = uint64_t{1} << 63;
            ++exponent;
        }
    }
    return ExtendedFromParts(q, exponent);
}
