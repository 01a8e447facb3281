// Text measuring in the host's text model and the conversion of number texts to full-width
// characters and to their shortest decimal form.
#include <string>

#include "helpers/MyFunc.h"

namespace {

// Pair k of half-width kana and sound mark becomes character k of the voiced target.
constexpr std::u16string_view kVoicedSource =
    u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
// ToFullWidth loops over this string's length and reads source characters 2k and 2k+1 for index k,
// so the source holds exactly two characters per target character.
constexpr std::u16string_view kVoicedTarget =
    u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
// U+FF61 + k becomes character k.
constexpr std::u16string_view kKanaTarget =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛°";

// UTF-16 high (leading) surrogate range.
bool IsHigh(char16_t c) noexcept {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) noexcept {
    return c >= 0xDC00 && c <= 0xDFFF;
}
// Printable ASCII or the half-width katakana block; TextExtent gives these half the width and half
// the spacing.
bool IsHalf(char16_t c) noexcept {
    return (c >= u' ' && c <= u'~') || (c >= u'\uFF61' && c <= u'\uFF9F');
}

// The full-width ASCII forms sit 0xFEE0 above their ASCII codes, so 'A' (0x41) becomes 0xFF21;
// space and the three quote or backslash characters have their own targets.
char16_t FullWidthAscii(char16_t c) noexcept {
    switch (c) {
        case u' ':
            return u'\u3000';
        case u'"':
            return u'\u201D';
        case u'\'':
            return u'\u2019';
        case u'\\':
            return u'\uFFE5';
        default:
            return static_cast<char16_t>(c + 0xFEE0);
    }
}

}  // namespace

// A character adds w and each gap between characters adds d, both halved for a half-width
// character. With w = 10 and d = 2, a half-width character followed by a full-width one gives 5 +
// 1 + 10 = 16.
double TextExtent(std::u16string_view s, double w, double d) noexcept {
    // Summed character by character as the host measures, so the rounding matches.
    double length = 0;
    const size_t n = s.size();
    size_t p = 0;
    while (p < n) {
        // Decided before p advances; a surrogate pair counts as one full-width character.
        const bool half = IsHalf(s[p]);
        if (IsHigh(s[p]) && p + 1 < n && IsLow(s[p + 1]))
            p += 2;
        else
            ++p;
        length += half ? w / 2 : w;
        // No spacing after the last character.
        if (p < n) length += half ? d / 2 : d;
    }
    return length;
}

std::u16string ToFullWidth(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    const size_t n = s.size();
    size_t p = 0;
    while (p < n) {
        const char16_t c = s[p];
        // Pairs are tried first, so a half-width kana followed by its sound mark becomes one
        // voiced character, not two characters.
        if (p + 1 < n) {
            bool paired = false;
            for (size_t k = 0; k < kVoicedTarget.size(); ++k) {
                if (kVoicedSource[2 * k] == c && kVoicedSource[2 * k + 1] == s[p + 1]) {
                    out.push_back(kVoicedTarget[k]);
                    paired = true;
                    break;
                }
            }
            if (paired) {
                p += 2;
                continue;
            }
        }
        if (c >= u' ' && c <= u'~')
            out.push_back(FullWidthAscii(c));
        else if (c >= u'\uFF61' && c <= u'\uFF9F')
            out.push_back(kKanaTarget[c - 0xFF61]);
        else
            out.push_back(c);
        ++p;
    }
    return out;
}

// Trailing decimal zeros go and the exponent is kept: "1.2500E3" gives "1.25E3" and "2.000" gives
// "2".
std::u16string TrimTrailingZeros(std::u16string_view s) {
    const size_t ePos = s.find(u'E');
    const std::u16string_view exponent = ePos == s.npos ? std::u16string_view() : s.substr(ePos);
    std::u16string_view mantissa = s.substr(0, ePos == s.npos ? s.size() : ePos);
    const size_t point = mantissa.find(u'.');
    // Without a point, zeros such as those of "100" are significant, so the text is returned
    // unchanged.
    if (point == mantissa.npos) return std::u16string(s);
    while (mantissa.size() > point + 1 && mantissa.back() == u'0') mantissa.remove_suffix(1);
    // A point left with no decimals is dropped as well.
    if (mantissa.size() == point + 1) mantissa.remove_suffix(1);
    std::u16string out(mantissa);
    out += exponent;
    return out;
}
