// Number printing into a caller's buffer. The decimal digits of a Double are rounded
// exactly in 128-bit integers where the value's range allows it (drawing coordinates and
// lengths always do); elsewhere std::to_chars rounds them.
#include "helpers/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Wide;  // GCC and Clang on 64-bit targets

// 5^k for k up to 32: a 53-bit significand times 5^32 (< 2^75) stays below 2^128.
constexpr int kMaxPow5 = 32;
constexpr auto kPow5 = [] {
    struct Table {
        Wide v[kMaxPow5 + 1];
    } t{};
    t.v[0] = 1;
    for (int k = 1; k <= kMaxPow5; ++k) t.v[k] = t.v[k - 1] * 5;
    return t;
}();

// 10^k for k up to 19.
constexpr auto kPow10 = [] {
    struct Table {
        std::uint64_t v[20];
    } t{};
    t.v[0] = 1;
    for (int k = 1; k < 20; ++k) t.v[k] = t.v[k - 1] * 10;
    return t;
}();

// a (positive, finite) rounded to `digits` (at most 19) significant decimal digits, ties to
// even, exactly as std::to_chars rounds: a ~ n * 10^(exponent - digits + 1) with n in
// [10^(digits-1), 10^digits). False outside the range the 128-bit product covers.
//
// With a = m 2^-s (m the 53-bit significand), a 10^k = m 5^k 2^(k-s): the whole part and
// the remainder of that quotient are one shift and one mask of m 5^k.
bool RoundSignificant(double a, int digits, std::uint64_t &n, int &exponent) noexcept {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    if (biased == 0 || biased == 0x7FF) return false;  // subnormal, or not finite
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int s = 1075 - biased;
    // floor(binary exponent * log10(2)): the decimal exponent or one below it.
    int e = ((biased - 1023) * 78913) >> 18;
    const Wide limit = kPow10.v[digits];
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int k = digits - 1 - e;
        if (k < 0 || k > kMaxPow5) return false;
        const int t = s - k;
        if (t <= 0 || t >= 128) return false;
        const Wide p = static_cast<Wide>(m) * kPow5.v[k];
        Wide q = p >> t;
        if (q >= limit) {  // the estimate was one too small
            ++e;
            continue;
        }
        const Wide rest = p - (q << t);
        const Wide half = Wide{1} << (t - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
        if (q == limit) {
            q = limit / 10;
            ++e;
        }
        n = static_cast<std::uint64_t>(q);
        exponent = e;
        return true;
    }
    return false;
}

// "00" to "99", two characters each.
constexpr auto kDigitPairs = [] {
    struct Table {
        char c[200];
    } t{};
    for (int i = 0; i < 100; ++i) {
        t.c[2 * i] = static_cast<char>('0' + i / 10);
        t.c[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// The `count` digits of n (below 10^count), leading zeros included: two at a time, the low
// eight and the rest independently.
void WriteDigits(char *out, std::uint64_t n, int count) noexcept {
    auto low = static_cast<std::uint32_t>(n % 100000000);
    std::uint64_t high = n / 100000000;
    int i = count;
    for (int k = 0; k < 4 && i > 0; ++k) {
        const std::uint32_t pair = low % 100;
        low /= 100;
        if (i >= 2) {
            std::memcpy(out + i - 2, kDigitPairs.c + 2 * pair, 2);
            i -= 2;
        } else {
            out[0] = kDigitPairs.c[2 * pair + 1];
            return;
        }
    }
    while (i >= 2) {
        const auto pair = static_cast<std::uint32_t>(high % 100);
        high /= 100;
        std::memcpy(out + i - 2, kDigitPairs.c + 2 * pair, 2);
        i -= 2;
    }
    if (i == 1) out[0] = static_cast<char>('0' + high % 10);
}

// The `count` significant digits of a (positive, finite) and the decimal exponent of the
// first one, through std::to_chars.
void SignificantByToChars(double a, int count, char *digits, int &exponent) noexcept {
    char buf[40];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, count - 1);
    // d.ddd...e[+-]x
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, static_cast<std::size_t>(count - 1));
    const char *e = buf + count + 1;
    exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), res.ptr, exponent);
}

void Significant(double a, int count, char *digits, int &exponent) noexcept {
    std::uint64_t n = 0;
    if (RoundSignificant(a, count, n, exponent))
        WriteDigits(digits, n, count);
    else
        SignificantByToChars(a, count, digits, exponent);
}

constexpr int kFloatDigits = 15;
constexpr int kMaxDecimals = 18;
// Significant digits taken from the binary value before the shown decimals are rounded.
constexpr int kFixedSignificant = 18;

// magnitude * 10^decimals rounded to a whole number (ties away from zero) as decimal digits,
// after the value has first been taken to 18 significant digits. Returns the count.
std::size_t ScaledDigits(int decimals, double magnitude, char *digits) noexcept {
    if (magnitude == 0) {
        digits[0] = '0';
        return 1;
    }
    // A whole number below 2^53 has at most 16 digits: the 18 significant ones are its own.
    if (magnitude < 9007199254740992.0 && magnitude == std::trunc(magnitude)) {
        char *o = std::to_chars(digits, digits + 20, static_cast<std::uint64_t>(magnitude)).ptr;
        std::memset(o, '0', static_cast<std::size_t>(decimals));
        return static_cast<std::size_t>(o - digits) + static_cast<std::size_t>(decimals);
    }
    char sig[kFixedSignificant];
    int exponent = 0;
    Significant(magnitude, kFixedSignificant, sig, exponent);
    // sig[k] weighs 10^(exponent - k); the last shown decimal weighs 10^-decimals.
    const long keep = static_cast<long>(exponent) + decimals + 1;
    if (keep < 0) {
        digits[0] = '0';
        return 1;
    }
    if (keep >= kFixedSignificant) {
        std::memcpy(digits, sig, kFixedSignificant);
        std::memset(digits + kFixedSignificant, '0',
                    static_cast<std::size_t>(keep) - kFixedSignificant);
        return static_cast<std::size_t>(keep);
    }
    auto size = static_cast<std::size_t>(keep);
    std::memcpy(digits, sig, size);
    if (sig[size] >= '5') {
        std::size_t i = size;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            std::memmove(digits + 1, digits, size);
            digits[0] = '1';
            ++size;
        } else {
            ++digits[i - 1];
        }
    }
    if (size == 0) {
        digits[0] = '0';
        return 1;
    }
    return size;
}

}  // namespace

char *WriteIntStr(char *out, int n) noexcept {
    return std::to_chars(out, out + kIntStrRoom, n).ptr;
}

char *WriteFloatStr(char *out, double x) noexcept {
    char *o = out;
    if (!std::isfinite(x) || x == 0) {
        *o++ = '0';
        return o;
    }
    // A whole number below 10^15 has at most 15 digits: the 15 significant digits are exact
    // and, with trailing zeros restored, are the number's own digits.
    if (std::fabs(x) < 1e15 && x == std::trunc(x))
        return std::to_chars(out, out + kFloatStrRoom, static_cast<std::int64_t>(x)).ptr;
    // Exactly 15 significant digits, rounded once from the binary value (ties to even).
    char digits[kFloatDigits];
    int exponent = 0;
    Significant(std::fabs(x), kFloatDigits, digits, exponent);
    std::size_t nd = kFloatDigits;
    while (nd > 1 && digits[nd - 1] == '0') --nd;
    // The largest Doubles round up at 15 digits to a value beyond every Double, a text no
    // reader takes back (StrToFloatSafe gives 0): they print as the 15 digits below it.
    if (exponent == 308 && nd == 15 && std::memcmp(digits, "179769313486232", 15) == 0)
        digits[14] = '1';

    if (x < 0) *o++ = '-';
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            *o++ = '0';
            *o++ = '.';
            for (int k = 0; k < -exponent - 1; ++k) *o++ = '0';
            std::memcpy(o, digits, nd);
            o += nd;
        } else {
            const auto intLen = static_cast<std::size_t>(exponent) + 1;
            if (nd <= intLen) {
                std::memcpy(o, digits, nd);
                o += nd;
                for (std::size_t k = nd; k < intLen; ++k) *o++ = '0';
            } else {
                std::memcpy(o, digits, intLen);
                o += intLen;
                *o++ = '.';
                std::memcpy(o, digits + intLen, nd - intLen);
                o += nd - intLen;
            }
        }
    } else {
        *o++ = digits[0];
        if (nd > 1) {
            *o++ = '.';
            std::memcpy(o, digits + 1, nd - 1);
            o += nd - 1;
        }
        *o++ = 'E';
        o = std::to_chars(o, out + kFloatStrRoom, exponent).ptr;
    }
    return o;
}

char *WriteFixed(char *out, int decimals, double x, bool grouped) noexcept {
    if (decimals < 0) decimals = 0;
    if (decimals > kMaxDecimals) decimals = kMaxDecimals;
    if (!std::isfinite(x)) x = 0;
    char digits[kFixedRoom];
    std::size_t size = ScaledDigits(decimals, std::fabs(x), digits);
    const auto shown = static_cast<std::size_t>(decimals);
    if (size <= shown) {
        const std::size_t pad = shown + 1 - size;
        std::memmove(digits + pad, digits, size);
        std::memset(digits, '0', pad);
        size += pad;
    }
    const std::size_t intLen = size - shown;

    char *o = out;
    if (x < 0) *o++ = '-';
    for (std::size_t i = 0; i < intLen; ++i) {
        if (grouped && i > 0 && (intLen - i) % 3 == 0) *o++ = ',';
        *o++ = digits[i];
    }
    if (decimals > 0) {
        *o++ = '.';
        std::memcpy(o, digits + intLen, shown);
        o += shown;
    }
    return o;
}
