// The portable half of the text files: UTF-8 and UTF-16 conversion, byte-order marks and
// line breaks. Only the code page 932 converter is system-specific.
#include <cstdint>

#include "TextCodec.h"

namespace {

// Every undecodable input becomes this one character, in every encoding.
constexpr char16_t kReplacement = u'\uFFFD';

bool IsHigh(char16_t c) noexcept {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) noexcept {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Appends the UTF-8 bytes as UTF-16. Each maximal invalid subsequence becomes one U+FFFD
// (the usual practice, also that of Windows).
void AppendUtf8(std::string_view s, std::u16string &out) {
    // The bytes are read as unsigned so that values from 0x80 up compare correctly even where char
    // is signed.
    const auto *b = reinterpret_cast<const unsigned char *>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t length = 0;
        // The bounds on the second byte shut out overlong forms, surrogates and values above
        // U+10FFFF. After E0 the second byte must be at least A0, after ED at most 9F, after F0 at
        // least 90, and after F4 at most 8F.
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t k = 1;
        for (; k < length; ++k) {
            // k counts the lead byte and the valid continuation bytes seen so far.
            if (i + k >= n) break;
            const unsigned char t = b[i + k];
            if (k == 1 ? (t < lo || t > hi) : (t < 0x80 || t > 0xBF)) break;
            cp = (cp << 6) | (t & 0x3F);
        }
        // The lead byte and the good bytes after it become one U+FFFD, and the byte that broke the
        // run is read again as a new start. For example, E3 81 41 gives U+FFFD, then "A".
        if (k < length) {
            out.push_back(kReplacement);
            i += k;
            continue;
        }
        i += length;
        // For example, U+1F600 leaves 0xF600 after the subtraction, giving D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

void AppendUtf16AsUtf8(std::u16string_view s, std::string &out) {
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = s[i];
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        if (IsHigh(s[i]) && i + 1 < n && IsLow(s[i + 1])) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHigh(s[i]) || IsLow(s[i])) {
            // A lone surrogate is written as U+FFFD, which is the three bytes EF BF BD.
            cp = kReplacement;
        }
        if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        }
        // The last continuation byte is shared by all the multi-byte lengths.
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Calls take(begin, end) for every line of a byte text. CR and LF never occur inside a
// character of UTF-8 or code page 932, so the bytes can be split before decoding.
template <typename Take>
void ForEachByteLine(std::string_view s, Take take) {
    const size_t n = s.size();
    size_t start = 0;
    size_t i = 0;
    while (i < n) {
        const char c = s[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        take(s.substr(start, i - start));
        // CR LF counts as one break, and a lone CR or LF each end a line. For example, "a\r\r\nb"
        // gives "a", "" and "b".
        i += (c == '\r' && i + 1 < n && s[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // Only text after the last break makes a line, so a final break adds no empty line and empty
    // input gives no lines.
    if (start < n) take(s.substr(start));
}

// UTF-16 is split only after it becomes units, because its bytes 0x0A and 0x0D can occur inside
// other characters.
void SplitUnits(std::u16string_view s, std::vector<std::u16string> &lines) {
    const size_t n = s.size();
    size_t start = 0;
    size_t i = 0;
    while (i < n) {
        const char16_t c = s[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.emplace_back(s.substr(start, i - start));
        i += (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') ? 2 : 1;
        start = i;
    }
    if (start < n) lines.emplace_back(s.substr(start));
}

std::u16string Utf16Units(std::string_view s, bool bigEndian) {
    std::u16string units;
    units.resize(s.size() / 2);
    const auto *b = reinterpret_cast<const unsigned char *>(s.data());
    for (size_t i = 0; i < units.size(); ++i) {
        const unsigned hiByte = b[2 * i + (bigEndian ? 0 : 1)];
        const unsigned loByte = b[2 * i + (bigEndian ? 1 : 0)];
        units[i] = static_cast<char16_t>((hiByte << 8) | loByte);
    }
    // The units themselves are not checked, so lone surrogates pass through unchanged.
    if (s.size() % 2 != 0) units.push_back(kReplacement);  // a half unit at the end
    return units;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr clamps to the length, so input shorter than the prefix just compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    AppendUtf16AsUtf8(s, out);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Each UTF-8 byte gives at most one unit, so this reservation is never too small.
    out.reserve(s.size());
    AppendUtf8(s, out);
    return out;
}

void DecodeTextLines(std::string_view bytes, std::vector<std::u16string> &lines,
                     TextEncoding &detected) {
    lines.clear();
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        detected = TextEncoding::Utf8;
        // The byte-order mark is dropped, so it never appears in the first line.
        ForEachByteLine(bytes.substr(3), [&](std::string_view line) {
            lines.emplace_back();
            AppendUtf8(line, lines.back());
        });
    } else if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
        // Both marks are two bytes long, so bytes[0] exists here, and FE FF means big-endian.
        const bool bigEndian = bytes[0] == '\xFE';
        detected = bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        SplitUnits(Utf16Units(bytes.substr(2), bigEndian), lines);
    } else {
        detected = TextEncoding::Ansi;
        // One converter serves every line of the file.
        Cp932Converter converter;
        ForEachByteLine(bytes, [&](std::string_view line) {
            lines.emplace_back();
            converter.Decode(line, lines.back());
        });
    }
}

std::string EncodeTextLines(const std::vector<std::u16string> &lines, TextEncoding encoding) {
    std::string out;
    // This is only a size estimate for reserve: one per unit, two for CR LF and room for a mark.
    // UTF-8 beyond ASCII may still grow the string.
    size_t total = 4;
    for (const std::u16string &line : lines) total += line.size() + 2;
    switch (encoding) {
        case TextEncoding::Utf8: {
            out.reserve(total);
            out += "\xEF\xBB\xBF";
            for (const std::u16string &line : lines) {
                AppendUtf16AsUtf8(line, out);
                out += "\r\n";
            }
            break;
        }
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE: {
            const bool bigEndian = encoding == TextEncoding::Utf16BE;
            out.reserve(total * 2);
            auto put = [&](char16_t c) {
                const char hiByte = static_cast<char>(c >> 8);
                const char loByte = static_cast<char>(c & 0xFF);
                out.push_back(bigEndian ? hiByte : loByte);
                out.push_back(bigEndian ? loByte : hiByte);
            };
            // U+FEFF comes out as FF FE or FE FF, the marks that DecodeTextLines recognises.
            put(u'\uFEFF');
            for (const std::u16string &line : lines) {
                for (char16_t c : line) put(c);
                put(u'\r');
                put(u'\n');
            }
            break;
        }
        case TextEncoding::Ansi:
        // Any other value is written as code page 932, with no byte-order mark.
        default: {
            out.reserve(total);
            Cp932Converter converter;
            for (const std::u16string &line : lines) {
                converter.Encode(line, out);
                out += "\r\n";
            }
            break;
        }
    }
    return out;
}
