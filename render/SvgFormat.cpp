// Numbers, colours and texts as the picture prints them.
#include "render/SvgFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Platform.h"

namespace {

__extension__ typedef unsigned __int128 Wide;  // GCC and Clang on 64-bit targets

// The fixed form through to_chars: the exact value rounded half to even, as printf does.
void AppendNumberGeneral(std::string &out, double x, int decimals) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    std::string_view text(buffer, result.ptr);
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0') text.remove_suffix(1);
        if (text.back() == '.') text.remove_suffix(1);
    }
    if (text == "-0") text = "0";
    out += text;
}

constexpr uint64_t kPowersOfFive[] = {1,       5,        25,        125,       625,
                                      3125,    15625,    78125,     390625,    1953125,
                                      9765625, 48828125, 244140625, 1220703125};

}  // namespace

void AppendNumber(std::string &out, double x, int decimals) {
    if (!std::isfinite(x)) x = 0;
    // A picture prints millions of coordinates: x * 10^decimals is rounded exactly in
    // 128 bits (the significand times 5^decimals, shifted), half to even as to_chars does.
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t significand = biased ? fraction | (uint64_t{1} << 52) : fraction;
    const int exponent = (biased ? biased : 1) - 1075;  // x = significand * 2^exponent
    const int shift = -(exponent + decimals);           // x * 10^d = product / 2^shift
    if (significand == 0) {
        out += '0';
        return;
    }
    if (decimals < 0 || decimals > 13 || shift <= 0) return AppendNumberGeneral(out, x, decimals);
    const Wide product = Wide{significand} * kPowersOfFive[decimals];  // below 2^84
    Wide scaled = 0;
    if (shift < 128) {
        scaled = product >> shift;
        const Wide rest = product - (scaled << shift);
        const Wide half = Wide{1} << (shift - 1);
        if (rest > half || (rest == half && (scaled & 1))) ++scaled;
    }
    if (scaled >> 64) return AppendNumberGeneral(out, x, decimals);
    uint64_t value = static_cast<uint64_t>(scaled);
    if (value == 0) {
        out += '0';
        return;
    }
    // Digits from the right; zeros after the point are dropped, and the point with them.
    char buffer[24];
    char *end = buffer + sizeof buffer, *p = end;
    int place = 0;
    bool digitsAfterPoint = false;
    for (; place < decimals; ++place) {
        const int digit = static_cast<int>(value % 10);
        value /= 10;
        if (digit == 0 && !digitsAfterPoint) continue;
        digitsAfterPoint = true;
        *--p = static_cast<char>('0' + digit);
    }
    if (digitsAfterPoint) *--p = '.';
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    if (bits >> 63) *--p = '-';
    out.append(p, static_cast<size_t>(end - p));
}

void AppendColour(std::string &out, int rgb) {
    static constexpr char kHex[] = "0123456789abcdef";
    char text[7] = {'#'};
    for (int channel = 0; channel < 3; ++channel) {
        const int v = (rgb >> (8 * channel)) & 0xFF;
        text[1 + 2 * channel] = kHex[v >> 4];
        text[2 + 2 * channel] = kHex[v & 15];
    }
    out.append(text, sizeof text);
}

void AppendXmlText(std::string &out, std::u16string_view s) {
    // Characters XML cannot hold become U+FFFD; lone surrogates do so in the conversion.
    std::u16string clean(s);
    for (char16_t &c : clean) {
        if (c == 0xFFFE || c == 0xFFFF || (c < 0x20 && c != u'\t')) c = 0xFFFD;
    }
    for (const char c : Utf16ToUtf8(clean)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}
