// Conversions between numbers and texts, indexed text access, character tests and the
// two file routines that never fail.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "MyFunc.h"
#include "Platform.h"

namespace {

bool IsDigit(char16_t c) noexcept {
    return c >= u'0' && c <= u'9';
}

int HexValue(char16_t c) noexcept {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Powers of ten that the 64-bit significand holds exactly (5^27 < 2^64).
constexpr int kMaxExactPow10 = 27;

Extended ExactPow10(int e) noexcept {
    Extended p = 1;
    for (int i = 0; i < e; ++i) p *= 10;
    return p;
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

// The common short case without any rounding but the final one: at most 19 significant
// digits and a power of ten that extended precision holds exactly, so one extended
// multiplication or division gives the correctly rounded 64-bit value.
bool FastDecimal(const DecimalParts &parts, Extended &value) noexcept {
    uint64_t mantissa = 0;
    int digits = 0;
    auto take = [&](std::u16string_view text) {
        for (char16_t c : text) {
            if (digits == 0 && c == u'0') continue;
            if (++digits > 19) return false;
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - u'0');
        }
        return true;
    };
    if (!take(parts.intDigits) || !take(parts.fracDigits)) return false;
    long long exponent = -static_cast<long long>(parts.fracDigits.size());
    if (!parts.expText.empty()) {
        size_t p = 0;
        bool expNegative = false;
        if (parts.expText[0] == u'+' || parts.expText[0] == u'-') {
            expNegative = parts.expText[0] == u'-';
            p = 1;
        }
        long long e = 0;
        for (; p < parts.expText.size(); ++p) {
            if (e > 100000) return false;
            e = e * 10 + (parts.expText[p] - u'0');
        }
        exponent += expNegative ? -e : e;
    }
    if (mantissa == 0) {
        value = 0;
        return true;
    }
    if (exponent < -kMaxExactPow10 || exponent > kMaxExactPow10) return false;
    const Extended m = static_cast<Extended>(mantissa);
    value = exponent >= 0 ? m * ExactPow10(static_cast<int>(exponent))
                          : m / ExactPow10(static_cast<int>(-exponent));
    return true;
}

}  // namespace

std::u16string BoolToStr01(bool b) {
    return b ? u"1" : u"0";
}

int StrToIntSafe(std::u16string_view s) noexcept {
    size_t p = 0;
    const size_t n = s.size();
    while (p < n && s[p] == u' ') ++p;
    bool negative = false;
    if (p < n && (s[p] == u'+' || s[p] == u'-')) {
        negative = s[p] == u'-';
        ++p;
    }
    bool hex = false;
    if (p < n && (s[p] == u'$' || s[p] == u'x' || s[p] == u'X')) {
        hex = true;
        ++p;
    } else if (p + 1 < n && s[p] == u'0' && (s[p + 1] == u'x' || s[p + 1] == u'X')) {
        hex = true;
        p += 2;
    }
    if (p == n) return 0;
    int64_t value = 0;
    for (; p < n; ++p) {
        const int digit = hex ? HexValue(s[p]) : (IsDigit(s[p]) ? s[p] - u'0' : -1);
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + digit;
        if (value > int64_t{2147483648}) return 0;
    }
    // A hexadecimal value names a bit pattern only up to the largest positive Integer.
    if (hex && value > int64_t{2147483647}) return 0;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

std::u16string IntStr(int n) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    return std::u16string(buf, res.ptr);
}

double StrToFloatSafe(std::u16string_view s) noexcept {
    DecimalParts parts;
    if (!SplitDecimal(s, parts)) return 0;
    Extended value = 0;
    if (!FastDecimal(parts, value)) {
        // Long or far-out numbers: the library's correctly rounded 64-bit parse, fed an ASCII
        // copy without sign (the grammar is already checked, so the copy holds only ASCII).
        std::string ascii;
        try {
            ascii.reserve(parts.intDigits.size() + parts.fracDigits.size() + parts.expText.size() +
                          2);
            for (char16_t c : parts.intDigits) ascii.push_back(static_cast<char>(c));
            ascii.push_back('.');
            for (char16_t c : parts.fracDigits) ascii.push_back(static_cast<char>(c));
            if (!parts.expText.empty()) {
                ascii.push_back('e');
                for (char16_t c : parts.expText) ascii.push_back(static_cast<char>(c));
            }
        } catch (...) {
            return 0;
        }
        const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) return 0;
    }
    // Rounded a second time, from 64 to 53 bits: intended, it is the host's arithmetic.
    const double result = static_cast<double>(value);
    // A number beyond Double's range would poison every later coordinate: neutral 0.
    if (!std::isfinite(result)) return 0;
    return parts.negative ? -result : result;
}

std::u16string FloatStr(double x) {
    if (!std::isfinite(x) || x == 0) return u"0";
    // Exactly 15 significant digits, rounded once from the binary value (ties to even).
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const bool negative = text[0] == '-';
    const size_t mantStart = negative ? 1 : 0;
    const size_t ePos = text.find('e');
    std::string digits;
    for (size_t i = mantStart; i < ePos; ++i)
        if (text[i] != '.') digits.push_back(text[i]);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), exponent);

    std::string out;
    if (negative) out.push_back('-');
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const size_t intLen = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intLen) {
                out += digits;
                out.append(intLen - digits.size(), '0');
            } else {
                out.append(digits, 0, intLen);
                out.push_back('.');
                out.append(digits, intLen, std::string::npos);
            }
        }
    } else {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('E');
        char ebuf[8];
        const auto eres = std::to_chars(ebuf, ebuf + sizeof ebuf, exponent);
        out.append(ebuf, eres.ptr);
    }
    return std::u16string(out.begin(), out.end());
}

int MakeRGB(int r, int g, int b) noexcept {
    // Wraps like the 32-bit host arithmetic instead of overflowing.
    const uint32_t v = static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                       static_cast<uint32_t>(b) * 65536u;
    return static_cast<int>(v);
}

int TextLength(std::u16string_view s) noexcept {
    return s.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(s.size());
}

std::u16string CharAt(std::u16string_view s, int i) {
    if (i < 0 || static_cast<size_t>(i) >= s.size()) return std::u16string();
    return std::u16string(1, s[static_cast<size_t>(i)]);
}

int PosOf(std::u16string_view sub, std::u16string_view s) noexcept {
    if (sub.empty()) return -1;
    const size_t p = s.find(sub);
    if (p == std::u16string_view::npos || p > static_cast<size_t>(INT32_MAX)) return -1;
    return static_cast<int>(p);
}

namespace {
size_t ClampStart(std::u16string_view s, int i) noexcept {
    if (i < 0) return 0;
    return static_cast<size_t>(i) > s.size() ? s.size() : static_cast<size_t>(i);
}
}  // namespace

std::u16string TailFrom(std::u16string_view s, int i) {
    return std::u16string(s.substr(ClampStart(s, i)));
}

std::u16string SubText(std::u16string_view s, int i, int n) {
    if (n <= 0) return std::u16string();
    return std::u16string(s.substr(ClampStart(s, i), static_cast<size_t>(n)));
}

std::u16string StripSpaces(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (char16_t c : s)
        if (c != u'\u3000' && c > u' ') out.push_back(c);
    return out;
}

bool IsHalfWidth(std::u16string_view c) noexcept {
    if (c.empty()) return false;
    return (c[0] >= u' ' && c[0] <= u'~') || (c[0] >= u'\uFF61' && c[0] <= u'\uFF9F');
}

int SurrogateKind(std::u16string_view c) noexcept {
    if (c.empty()) return 0;
    if (c[0] >= 0xD800 && c[0] <= 0xDBFF) return 1;
    if (c[0] >= 0xDC00 && c[0] <= 0xDFFF) return 2;
    return 0;
}

bool FileExistsSafe(const std::u16string &name) noexcept {
    return !name.empty() && FileExists(name);
}

bool DeleteFileSafe(const std::u16string &name) noexcept {
    return !name.empty() && RemoveFile(name);
}
