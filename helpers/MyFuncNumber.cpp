// Rounding to a number of decimals and fixed-decimal printing of reals.
#include <charconv>
#include <cmath>
#include <string>

#include "MyFunc.h"

namespace {

constexpr int kMaxDecimals = 18;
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

std::u16string FormatDecimal(int decimals, double x, bool grouped) {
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
    const double r = static_cast<double>(truncl(t) / f);
    return x < 0 ? -r : r;
}
