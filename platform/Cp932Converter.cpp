// The code page 932 converter on the tables of CodePage932Table: what Windows' ANSI
// conversion gives, on every platform, without a system call.
#include <cstdint>

#include "platform/CodePage932Table.h"
#include "platform/TextCodec.h"

void Cp932Converter::Decode(std::string_view bytes, std::u16string &out) const {
    // Each byte gives at most one unit: write into room for all of them, then trim.
    const size_t old = out.size();
    out.resize(old + bytes.size());
    char16_t *const first = out.data() + old;
    char16_t *dst = first;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            const size_t run =
                WidenAscii({reinterpret_cast<const char *>(p), static_cast<size_t>(end - p)}, dst);
            p += run;
            dst += run;
            continue;
        }
        if (const char16_t single = cp932::kSingleByte[*p]) {
            *dst++ = single;
            ++p;
            continue;
        }
        // A lead byte. Without a character for the pair, the lead byte alone is the bad
        // byte and the next byte is read on its own: a line break or an ASCII letter after a
        // stray lead byte survives.
        const char16_t pair = end - p >= 2 ? cp932::DecodePair(p[0], p[1]) : char16_t{0};
        *dst++ = pair ? pair : u'\uFFFD';
        p += pair ? 2 : 1;
    }
    out.resize(old + static_cast<size_t>(dst - first));
}

void Cp932Converter::Encode(std::u16string_view text, std::string &out) const {
    // Each unit gives at most two bytes.
    const size_t old = out.size();
    out.resize(old + 2 * text.size());
    char *const first = out.data() + old;
    char *dst = first;
    for (const char16_t c : text) {
        if (c < 0x80) {
            *dst++ = static_cast<char>(c);
            continue;
        }
        // Each surrogate on its own is "?" (so a character beyond the BMP is "??"), as
        // Windows writes it.
        const uint16_t code = cp932::EncodeUnit(c);
        if (code == 0) {
            *dst++ = '?';
        } else if (code < 0x100) {
            *dst++ = static_cast<char>(code);
        } else {
            *dst++ = static_cast<char>(code >> 8);
            *dst++ = static_cast<char>(code & 0xFF);
        }
    }
    out.resize(old + static_cast<size_t>(dst - first));
}
