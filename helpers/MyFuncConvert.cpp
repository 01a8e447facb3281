// Conversions between numbers and texts, indexed text access, character tests and the
// two file routines that never fail.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "helpers/MyFunc.h"
#include "helpers/NumberText.h"
#include "platform/Platform.h"

namespace {

// Accepts only the ASCII digits 0 to 9, so full-width digits and other Unicode digits make
// StrToIntSafe reject the text.
bool IsDigit(char16_t c) noexcept {
    return c >= u'0' && c <= u'9';
}

// Gives -1 for any unit that is not a hex digit, and StrToIntSafe then rejects the whole text
// rather than stopping there.
int HexValue(char16_t c) noexcept {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

std::u16string BoolToStr01(bool b) {
    return b ? u"1" : u"0";
}

// Only leading blanks are skipped, so any trailing blank or other unit gives 0. For example, "
// -$FF" skips two blanks, reads the sign and the hex prefix, accumulates 255 and returns -255.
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
    // A text that is empty, all blanks, or a sign or prefix with no digits after it gives 0.
    if (p == n) return 0;
    int64_t value = 0;
    for (; p < n; ++p) {
        const int digit = hex ? HexValue(s[p]) : (IsDigit(s[p]) ? s[p] - u'0' : -1);
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + digit;
        // Checking after every digit keeps the int64 accumulator far from overflow, since at most
        // 2^31 * 16 + 15 is ever formed. The bound allows 2147483648 so that "-2147483648" can
        // still reach INT32_MIN.
        if (value > int64_t{2147483648}) return 0;
    }
    // A hexadecimal value names a bit pattern only up to the largest positive Integer.
    if (hex && value > int64_t{2147483647}) return 0;
    if (negative) value = -value;
    // An unsigned "2147483648" fails here and gives 0. With a minus sign it becomes INT32_MIN.
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

std::u16string IntStr(int n) {
    // Sixteen bytes hold the longest int text, "-2147483648", which is eleven characters.
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    return std::u16string(buf, res.ptr);
}

// The plain formatting, kept as the reference the faster FloatStr below is tested against.
std::u16string FloatStrReference(double x) {
    // NaN, both infinities and both zeros all print as "0".
    if (!std::isfinite(x) || x == 0) return u"0";
    // Exactly 15 significant digits, rounded once from the binary value (ties to even).
    char buf[40];
    // Precision 14 in scientific form gives 15 significant digits. For example, 0.1 becomes
    // "1.00000000000000e-01", which reduces below to the digits "1" with exponent -1.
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
    // The '+' is skipped because std::from_chars does not accept a leading plus sign.
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), exponent);
    // The largest Doubles round up at 15 digits to a value beyond every Double, a text no
    // reader takes back (StrToFloatSafe gives 0): they print as the 15 digits below it.
    if (exponent == 308 && digits == "179769313486232") digits = "179769313486231";

    std::string out;
    if (negative) out.push_back('-');
    // Exponents -4 to 14 print in fixed form. For example, 0.1 with exponent -1 gets "0." followed
    // by no extra zeros and then "1".
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            // For example, 1234.5 has digits "12345" and exponent 3, so intLen is 4 and the text
            // is "1234.5". For 100 the digits are "1" and intLen is 3, so zeros are padded to give
            // "100".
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
        // Outside that range the digits print in E form, so 1e15 gives "1E15" and 1.5e-5 gives
        // "1.5E-5".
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
    // Every byte is ASCII, so widening each one to a single UTF-16 unit keeps the text unchanged.
    return std::u16string(out.begin(), out.end());
}

std::u16string FloatStr(double x) {
    char out[kFloatStrRoom];
    // The result is the bytes WriteFloatStr put in the buffer, up to the end pointer it returns,
    // widened one unit per byte.
    return std::u16string(out, WriteFloatStr(out, x));
}

int MakeRGB(int r, int g, int b) noexcept {
    // Wraps like the 32-bit host arithmetic instead of overflowing.
    const uint32_t v = static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                       static_cast<uint32_t>(b) * 65536u;
    return static_cast<int>(v);
}

// Lengths above INT32_MAX are clamped so the int result never goes negative.
int TextLength(std::u16string_view s) noexcept {
    return s.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(s.size());
}

std::u16string CharAt(std::u16string_view s, int i) {
    if (i < 0 || static_cast<size_t>(i) >= s.size()) return std::u16string();
    // Indexes single code units, so for a surrogate pair this returns only one half of it.
    return std::u16string(1, s[static_cast<size_t>(i)]);
}

int PosOf(std::u16string_view sub, std::u16string_view s) noexcept {
    if (sub.empty()) return -1;
    const size_t p = s.find(sub);
    // A match beyond INT32_MAX cannot be returned as an int, so it is reported as absent.
    if (p == std::u16string_view::npos || p > static_cast<size_t>(INT32_MAX)) return -1;
    return static_cast<int>(p);
}

namespace {
size_t ClampStart(std::u16string_view s, int i) noexcept {
    if (i < 0) return 0;
    // A start past the end clamps to the length, so TailFrom gives an empty text.
    return static_cast<size_t>(i) > s.size() ? s.size() : static_cast<size_t>(i);
}
}  // namespace

std::u16string TailFrom(std::u16string_view s, int i) {
    return std::u16string(s.substr(ClampStart(s, i)));
}

std::u16string SubText(std::u16string_view s, int i, int n) {
    if (n <= 0) return std::u16string();
    // substr limits the count to what remains, so SubText(u"abcdef", 4, 10) gives "ef".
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
