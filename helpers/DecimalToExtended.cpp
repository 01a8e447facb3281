// Decimal to 80-bit extended, exactly: value = N x 10^e with N the leading digits, rounded
// to 64 bits by one long division of big integers, and the result built from its integer
// significand and exponent (no floating-point operation, so no x87 precision setting or
// library parser can change a bit).
#include "helpers/DecimalToExtended.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "helpers/BigNatural.h"

namespace {

// Values from 10^-325 up to below 10^309 are worked out; smaller ones round to a zero Double
// (below 2^-1076 whatever the 64-bit rounding), larger ones to infinity.
constexpr int64_t kFirstLeadTooLarge = 309;
constexpr int64_t kLastLeadTooSmall = -326;

// Significant digits kept; later ones only tell whether any of them is non-zero. Enough to
// decide every rounding: the result changes only at a midpoint between neighbouring 64-bit
// values, m = (2M + 1) 2^q with 2M + 1 < 2^65. For m < 10^309 and q >= 0, m is a whole number
// of at most 309 digits. For q < 0, m = (2M + 1) 5^-q / 10^-q has the significant digits of
// (2M + 1) 5^-q, which ends in 5; m >= 10^-325 needs q >= -1144, so at most
// log10(2^65 5^1144) < 820 of them. A number cut after 820 digits therefore has no midpoint
// strictly between the cut value and the true one: only a cut value that is itself a
// midpoint can go the wrong way, and the "non-zero digits follow" flag settles that tie.
constexpr size_t kKeptDigits = 820;

// The numbers below stay under 10^820 x 2^130 (N < 10^820; 5^1144 < 10^800; shifts of at
// most 65 bits on either side of the division): 90 limbs. Reserved at once, so the
// arithmetic never reallocates.
constexpr size_t kLimbsNeeded = 90;

// An exponent beyond this is saturated: the value is then out of range whatever the digits
// (a text long enough to bring it back holds more than 10^12 characters).
constexpr int64_t kExponentLimit = 1'000'000'000'000;

// The significant digits of the text: up to kKeptDigits of them, the weight of the first as
// a power of ten, and whether a non-zero digit was cut off.
struct LeadingDigits {
    char digits[kKeptDigits];
    size_t count = 0;
    int64_t lead = 0;  // the first digit weighs 10^lead
    bool nonZeroCut = false;
};

int64_t ReadExponent(std::u16string_view text) noexcept {
    size_t p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == u'+' || text[p] == u'-')) negative = text[p++] == u'-';
    int64_t value = 0;
    for (; p < text.size(); ++p)
        if (value < kExponentLimit) value = value * 10 + (text[p] - u'0');
    return negative ? -value : value;
}

// False when every digit is a zero.
bool FindLeadingDigits(std::u16string_view intDigits, std::u16string_view fracDigits,
                       int64_t exponent, LeadingDigits &out) noexcept {
    const size_t intCount = intDigits.size();
    const size_t total = intCount + fracDigits.size();
    const auto digitAt = [&](size_t i) {
        return i < intCount ? intDigits[i] : fracDigits[i - intCount];
    };
    size_t first = 0;
    while (first < total && digitAt(first) == u'0') ++first;
    if (first == total) return false;
    out.lead = static_cast<int64_t>(intCount) - 1 - static_cast<int64_t>(first) + exponent;
    size_t count = std::min(total - first, kKeptDigits);
    for (size_t i = 0; i < count; ++i) out.digits[i] = static_cast<char>(digitAt(first + i));
    for (size_t i = first + count; i < total && !out.nonZeroCut; ++i)
        out.nonZeroCut = digitAt(i) != u'0';
    while (count > 1 && out.digits[count - 1] == '0') --count;
    out.count = count;
    return true;
}

// The x87 80-bit layout: the 64-bit significand with its leading one, then sign and biased
// exponent. significand x 2^exponent, significand >= 2^63, inside the normal range.
Extended ExtendedFromParts(uint64_t significand, int64_t exponent) noexcept {
    static_assert(std::numeric_limits<Extended>::max_exponent == 16384 && sizeof(Extended) >= 10);
    constexpr int64_t kBias = 16383;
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
    BigNatural a(0, kLimbsNeeded);
    // Nine digits at a time: 10^9 < 2^32.
    for (size_t i = 0; i < d.count;) {
        uint32_t chunk = 0, scale = 1;
        for (size_t end = std::min(d.count, i + 9); i < end; ++i) {
            chunk = chunk * 10 + static_cast<uint32_t>(d.digits[i] - '0');
            scale *= 10;
        }
        a.MulAdd(scale, chunk);
    }
    const int64_t e = d.lead - static_cast<int64_t>(d.count) + 1;
    BigNatural b(1, kLimbsNeeded);
    if (e >= 0)
        a.MulPow5(e);
    else
        b.MulPow5(-e);

    // q = floor(a / b x 2^shift) with 64 or 65 bits: a / b lies in [2^(d-1), 2^(d+1)) for d
    // the difference of the bit lengths. Both are shifted further so that b's top limb has
    // its top bit set, which the long division asks for (the quotient stays the same).
    const int64_t shift = 64 - (a.BitLength() - b.BitLength());
    const int64_t aShift = std::max<int64_t>(shift, 0);
    const int64_t bShift = std::max<int64_t>(-shift, 0);
    const int64_t normalize = (32 - (b.BitLength() + bShift) % 32) % 32;
    a.ShiftLeft(aShift + normalize);
    b.ShiftLeft(bShift + normalize);
    const uint32_t q2 = a.DivideDigit(b, 2);  // 0 or 1
    const uint64_t q1 = a.DivideDigit(b, 1);
    const uint64_t q0 = a.DivideDigit(b, 0);
    // a is now the remainder. Where the rest of the value lies against half a unit of the
    // significand's last place: below (-1), on it (0) or above (+1).
    uint64_t q = q1 << 32 | q0;
    int64_t exponent = e - shift;
    int half = 0;
    if (q2 != 0) {
        half = (q & 1u) == 0 ? -1 : (a.IsZero() ? 0 : 1);
        q = q >> 1 | uint64_t{1} << 63;
        ++exponent;
    } else {
        a.ShiftLeft(1);
        half = Compare(a, b);
    }
    if (half > 0 || (half == 0 && (d.nonZeroCut || (q & 1u) != 0))) {
        if (++q == 0) {  // 2^64: the next binade
            q = uint64_t{1} << 63;
            ++exponent;
        }
    }
    return ExtendedFromParts(q, exponent);
}
