// Reading reals from text, rounding to a number of decimals and fixed-decimal printing.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "helpers/DecimalToExtended.h"
#include "helpers/MyFunc.h"
#include "helpers/NumberParsing.h"
#include "helpers/NumberText.h"
#include "platform/Simd.h"

namespace {

template <class Char>
bool IsDigit(Char c) noexcept {
    return static_cast<unsigned>(c) - u'0' < 10u;
}

// The shape of a number text that passed the grammar: where its digits are.
struct DecimalParts {
    bool negative = false;
    std::u16string_view intDigits;   // before the point
    std::u16string_view fracDigits;  // after the point
    std::u16string_view expText;     // after "e"/"E", with its sign; empty without exponent
};

// Checks the accepted grammar: blanks, sign, digits with an optional point (at least one digit
// on either side), an optional exponent with at least one digit, nothing after.
bool SplitDecimal(std::u16string_view s, DecimalParts &parts) noexcept {
    size_t p = 0;
    const size_t n = s.size();
    while (p < n && s[p] == u' ') ++p;
    if (p < n && (s[p] == u'+' || s[p] == u'-')) {
        parts.negative = s[p] == u'-';
        ++p;
    }
    size_t start = p;
    while (p < n && IsDigit(s[p])) ++p;
    parts.intDigits = s.substr(start, p - start);
    if (p < n && s[p] == u'.') {
        ++p;
        start = p;
        while (p < n && IsDigit(s[p])) ++p;
        parts.fracDigits = s.substr(start, p - start);
    }
    if (parts.intDigits.empty() && parts.fracDigits.empty()) return false;
    if (p < n && (s[p] == u'e' || s[p] == u'E')) {
        ++p;
        start = p;
        if (p < n && (s[p] == u'+' || s[p] == u'-')) ++p;
        const size_t digitsStart = p;
        while (p < n && IsDigit(s[p])) ++p;
        if (p == digitsStart) return false;
        parts.expText = s.substr(start, p - start);
    }
    return p == n;
}

// Powers of ten that the 64-bit significand holds exactly (5^27 < 2^64 <= 5^28).
constexpr int kMaxExactPow10 = 27;
constexpr Extended kExactPow10[kMaxExactPow10 + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
// The powers that 64 bits hold as whole numbers (10^19 < 2^64 < 10^20), and as Doubles for
// the short fractions.
constexpr int kMaxIntPow10 = 19;
constexpr uint64_t kIntPow10[kMaxIntPow10 + 1] = {1u,
                                                  10u,
                                                  100u,
                                                  1000u,
                                                  10000u,
                                                  100000u,
                                                  1000000u,
                                                  10000000u,
                                                  100000000u,
                                                  1000000000u,
                                                  10000000000u,
                                                  100000000000u,
                                                  1000000000000u,
                                                  10000000000000u,
                                                  100000000000000u,
                                                  1000000000000000u,
                                                  10000000000000000u,
                                                  100000000000000000u,
                                                  1000000000000000000u,
                                                  10000000000000000000u};
constexpr int kMaxShortFraction = 4;
constexpr double kShortPow10[kMaxShortFraction + 1] = {1e0, 1e1, 1e2, 1e3, 1e4};
// Whole numbers up to this are exact in a Double.
constexpr uint64_t kMaxExactDoubleInt = uint64_t{1} << 53;
// Significant digits that a 64-bit integer always holds (10^19 < 2^64).
constexpr int kMaxFastDigits = 19;
// An exponent beyond this is left to the exact path (and cannot overflow the sum below).
constexpr int kMaxExponentDigitsValue = 100000;

// m * 10^scale for 1 <= m < 10^19 and |scale| <= 27, as the one-pass reading computes it.
double ScaledValue(uint64_t mantissa, long scale) noexcept {
    if (scale >= 0 && scale <= kMaxIntPow10 && mantissa <= UINT64_MAX / kIntPow10[scale]) {
        // The exact value is a whole number that 64 bits hold: its rounding to 64 bits
        // changes nothing, so one rounding to Double is all there is.
        return static_cast<double>(mantissa * kIntPow10[scale]);
    }
    if (scale < 0 && scale >= -kMaxShortFraction && mantissa <= kMaxExactDoubleInt) {
        // m / 10^k with k <= 4, from the exact Doubles m and 10^k: the division rounds the
        // exact quotient q once. Rounding q to 64 bits first changes the Double only when
        // that lands on a 53-bit halfway point other than q. In units of half the last
        // 53-bit place, halfway points are odd integers and 64-bit neighbours 1/1024 apart,
        // while q = N 2^s / D with N 2^s an integer (s >= 0 as q < 2^53 / 10^k) and D a divisor
        // of 5^k <= 625: q is an odd integer or at least 1/625 from every one, never within
        // the 1/2048 that the 64-bit rounding can move it.
        return static_cast<double>(mantissa) / kShortPow10[-scale];
    }
    // Rounded a second time, from 64 to 53 bits: intended, it is the host's arithmetic.
    // At most 19 digits times 10^27 stays far inside Double's range.
    const Extended m = static_cast<Extended>(mantissa);
    return static_cast<double>(scale > 0 ? m * kExactPow10[scale] : m / kExactPow10[-scale]);
}

// The common shape read without a loop a character: an optional sign, at most 8 digits, and
// optionally a point and at most 8 more. The digits are found through a mask of the text's
// first 16 bytes and converted 8 at a time.
constexpr int kShortDigits = 8;

// The value of k <= 8 digit bytes from byte `from` of the 16 in lo (0 to 7) and hi.
uint64_t DigitsValue(uint64_t lo, uint64_t hi, int from, int k) noexcept {
    if (k == 0) return 0;
    uint64_t w = from == 0  ? lo
                 : from < 8 ? (lo >> (8 * from)) | (hi << (64 - 8 * from))
                            : hi >> (8 * (from - 8));
    // Bytes after the digits may borrow, but only from bytes after them, which the shift
    // drops: the digits end up last, after zeros, the first one the most significant.
    w -= 0x3030303030303030u;
    w <<= 8 * (kShortDigits - k);
    w = w * 10 + (w >> 8);
    w = (((w & 0x000000FF000000FFu) * (100 + (uint64_t{1000000} << 32))) +
         (((w >> 16) & 0x000000FF000000FFu) * (1 + (uint64_t{10000} << 32)))) >>
        32;
    return static_cast<uint32_t>(w);
}

// One bit for each of the 16 bytes that is a digit.
unsigned DigitBits(uint64_t lo, uint64_t hi) noexcept {
#if CUMDIM_SSE2
    const __m128i v = _mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)))));
#else
    unsigned bits = 0;
    for (int k = 0; k < 16; ++k) {
        const auto b = static_cast<unsigned>((k < 8 ? lo >> (8 * k) : hi >> (8 * (k - 8))) & 0xFF);
        if (b - '0' < 10u) bits |= 1u << k;
    }
    return bits;
#endif
}

// The text of `length` bytes whose first 16 are lo and hi (those past the text anything), read
// when it has the short shape; false otherwise.
bool ReadShort(uint64_t lo, uint64_t hi, size_t length, double &out) noexcept {
    const auto first = static_cast<char>(lo & 0xFF);
    const bool negative = first == '-';
    if (first == '-' || first == '+') {
        lo = (lo >> 8) | (hi << 56);
        hi >>= 8;
        --length;
    }
    if (length == 0 || length > 15) return false;
    const unsigned digits = DigitBits(lo, hi) & ((1u << length) - 1);
    const int whole = std::countr_zero(~digits);  // the digits before the point
    if (whole > kShortDigits) return false;
    int fraction = 0;
    if (static_cast<size_t>(whole) != length) {
        const auto point =
            static_cast<char>(whole < 8 ? lo >> (8 * whole) : hi >> (8 * (whole - 8)));
        if (point != '.') return false;
        fraction = std::countr_zero(~digits >> (whole + 1));
        if (fraction > kShortDigits || static_cast<size_t>(whole + 1 + fraction) != length ||
            whole + fraction == 0)
            return false;
    }
    const uint64_t mantissa = DigitsValue(lo, hi, 0, whole) * kIntPow10[fraction] +
                              DigitsValue(lo, hi, whole + 1, fraction);
    const double result = mantissa == 0 ? 0.0 : ScaledValue(mantissa, -fraction);
    out = negative ? -result : result;
    return true;
}

// Outcome of the one-pass reading: a value, a malformed text, or a text for the exact path.
enum class FastResult { Value, Malformed, Exact };

// Reads the accepted grammar in one pass and, when the text has at most 19 significant digits
// m and a decimal exponent e with |e| <= 27, computes the value: m and 10^|e| are exact in
// the 64-bit significand, so one extended multiplication or division is correctly rounded,
// exactly what the exact parse of the whole text gives. Any other text goes the exact path.
// The same for UTF-16 units and for ASCII bytes, which stand for the same characters.
template <class Char>
FastResult ReadFast(std::basic_string_view<Char> s, double &out) noexcept {
    const Char *p = s.data();
    const Char *const end = p + s.size();
    while (p < end && *p == u' ') ++p;
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    // Leading zeros carry no significant digit; a mantissa that wraps past 64 bits is never
    // used, as such a text has more than 19 digits and takes the exact path.
    const Char *const intStart = p;
    while (p < end && *p == u'0') ++p;
    const Char *digits = p;
    uint64_t mantissa = 0;
    for (; p < end && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - u'0');
    long significant = p - digits;
    bool anyDigit = p != intStart;
    long fraction = 0;  // digits after the point
    if (p < end && *p == u'.') {
        ++p;
        const Char *const fracStart = p;
        if (significant == 0)
            while (p < end && *p == u'0') ++p;
        digits = p;
        for (; p < end && IsDigit(*p); ++p)
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - u'0');
        significant += p - digits;
        fraction = p - fracStart;
        anyDigit = anyDigit || fraction > 0;
    }
    if (!anyDigit) return FastResult::Malformed;
    int exponent = 0;
    bool hugeExponent = false;
    if (p < end && (*p == u'e' || *p == u'E')) {
        ++p;
        bool expNegative = false;
        if (p < end && (*p == u'+' || *p == u'-')) {
            expNegative = *p == u'-';
            ++p;
        }
        if (p == end || !IsDigit(*p)) return FastResult::Malformed;
        for (; p < end && IsDigit(*p); ++p) {
            if (exponent <= kMaxExponentDigitsValue)
                exponent = exponent * 10 + (*p - u'0');
            else
                hugeExponent = true;
        }
        if (expNegative) exponent = -exponent;
    }
    if (p != end) return FastResult::Malformed;
    if (significant == 0) {  // every digit a zero, whatever the exponent
        out = negative ? -0.0 : 0.0;
        return FastResult::Value;
    }
    if (significant > kMaxFastDigits || hugeExponent) return FastResult::Exact;
    const long scale = exponent - fraction;
    if (scale < -kMaxExactPow10 || scale > kMaxExactPow10) return FastResult::Exact;
    const double result = ScaledValue(mantissa, scale);
    out = negative ? -result : result;
    return FastResult::Value;
}

constexpr int kMaxDecimals = 18;
// ASCII texts up to this long go to the exact path from a buffer on the stack.
constexpr size_t kMaxAsciiExact = 64;
// Significant digits taken from the binary value before the shown decimals are rounded.
constexpr int kFixedSignificant = 18;

// value * 10^decimals rounded to a whole number (ties away from zero) as decimal digits,
// after the value has first been taken to 18 significant digits.
std::string ScaledDigits(int decimals, double magnitude) {
    if (magnitude == 0) return "0";
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                   kFixedSignificant - 1);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t ePos = text.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (text[i] != '.') digits.push_back(text[i]);
    int exponent = 0;
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), exponent);

    // digits[k] weighs 10^(exponent - k); the last shown decimal weighs 10^-decimals.
    const long keep = static_cast<long>(exponent) + decimals + 1;
    if (keep < 0) return "0";
    if (keep >= static_cast<long>(digits.size())) {
        digits.append(static_cast<size_t>(keep) - digits.size(), '0');
        return digits;
    }
    const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    if (digits.empty()) return "0";
    return digits;
}

}  // namespace

// The plain formatting, kept as the reference the buffer form WriteFixed is tested against.
std::u16string FormatFixedReference(int decimals, double x, bool grouped) {
    if (decimals < 0) decimals = 0;
    if (decimals > kMaxDecimals) decimals = kMaxDecimals;
    if (!std::isfinite(x)) x = 0;
    std::string digits = ScaledDigits(decimals, std::fabs(x));
    if (digits.size() <= static_cast<size_t>(decimals))
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    const size_t intLen = digits.size() - static_cast<size_t>(decimals);

    std::u16string out;
    out.reserve(digits.size() + intLen / 3 + 2);
    if (x < 0) out.push_back(u'-');
    for (size_t i = 0; i < intLen; ++i) {
        if (grouped && i > 0 && (intLen - i) % 3 == 0) out.push_back(u',');
        out.push_back(static_cast<char16_t>(digits[i]));
    }
    if (decimals > 0) {
        out.push_back(u'.');
        for (size_t i = intLen; i < digits.size(); ++i)
            out.push_back(static_cast<char16_t>(digits[i]));
    }
    return out;
}

double StrToFloatReference(std::u16string_view s) noexcept {
    DecimalParts parts;
    if (!SplitDecimal(s, parts)) return 0;
    // Rounded a second time, from 64 to 53 bits: intended, it is the host's arithmetic.
    const double result =
        static_cast<double>(DecimalToExtended(parts.intDigits, parts.fracDigits, parts.expText));
    // A number beyond Double's range would poison every later coordinate: neutral 0.
    if (!std::isfinite(result)) return 0;
    return parts.negative ? -result : result;
}

namespace {

// The fast reading's value, 0 for a malformed text, or false when only the exact reading can
// tell the value.
template <class Char>
bool ReadFastOrZero(std::basic_string_view<Char> s, double &out) noexcept {
    switch (ReadFast(s, out)) {
        case FastResult::Value:
            return true;
        case FastResult::Malformed:
            out = 0;
            return true;
        case FastResult::Exact:
            break;
    }
    return false;
}

}  // namespace

double StrToFloatSafe(std::u16string_view s) noexcept {
    double value = 0;
    if (ReadFastOrZero(s, value)) return value;
    return StrToFloatReference(s);
}

double AsciiToFloatSafe(std::string_view s, uint64_t lo, uint64_t hi) noexcept {
    double value = 0;
    if (ReadShort(lo, hi, s.size(), value)) return value;
    return AsciiToFloatSafe(s);
}

double AsciiToFloatSafe(std::string_view s) noexcept {
    double value = 0;
    if (ReadFastOrZero(s, value)) return value;
    // Rare (long or far-scaled texts): the exact path reads the same characters as units.
    char16_t units[kMaxAsciiExact];
    if (s.size() > kMaxAsciiExact) return StrToFloatReference(std::u16string(s.begin(), s.end()));
    for (size_t k = 0; k < s.size(); ++k) units[k] = static_cast<unsigned char>(s[k]);
    return StrToFloatReference(std::u16string_view(units, s.size()));
}

namespace {

std::u16string FormatDecimal(int decimals, double x, bool grouped) {
    char out[kFixedRoom];
    return std::u16string(out, WriteFixed(out, decimals, x, grouped));
}

}  // namespace

std::u16string FormatFixed(int decimals, double x) {
    return FormatDecimal(decimals, x, false);
}

std::u16string FormatNumber(int decimals, double x) {
    return FormatDecimal(decimals, x, true);
}

double RoundDecimals(int decimals, int mode, double x) noexcept {
    if (!std::isfinite(x)) return 0;
    // Factor, product, increment and truncation stay in extended precision: rounding the
    // product to Double first would change results such as 2.675 -> 2.68.
    Extended f = 1;
    if (decimals >= 1 && decimals <= 14)
        for (int i = 0; i < decimals; ++i) f *= 10;
    Extended t = static_cast<Extended>(std::fabs(x)) * f;
    if (mode == 1)
        t += 0.9L;  // round up by 0.9 of the last unit: a remainder below a tenth is dropped
    else if (mode != 0)
        t += 0.5L;
    // Below 2^63 the conversion to a 64-bit integer truncates exactly, without a library call.
    const Extended whole = t < 9223372036854775808.0L
                               ? static_cast<Extended>(static_cast<std::int64_t>(t))
                               : truncl(t);
    const double r = static_cast<double>(whole / f);
    return x < 0 ? -r : r;
}
