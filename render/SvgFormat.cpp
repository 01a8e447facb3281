// Numbers, colours and texts as the picture prints them.
#include "render/SvgFormat.h"

#include <charconv>
#include <cmath>

#include "platform/Platform.h"

void AppendNumber(std::string &out, double x, int decimals) {
    if (!std::isfinite(x)) x = 0;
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
