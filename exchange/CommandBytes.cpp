// The command buffer's bytes: UTF-16 lines in, file content in any encoding out.
#include "exchange/CommandBytes.h"

#include <cstdint>
#include <cstring>

#include "platform/Simd.h"

namespace {

bool IsHigh(char16_t c) noexcept {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) noexcept {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Bytes of the character that starts with `lead`.
size_t SequenceLength(unsigned char lead) noexcept {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// Where a piece stops holding only whole characters: the start of a character that the
// piece's end cuts off, or the piece's size.
size_t WholeCharacters(std::string_view kept) noexcept {
    const size_t n = kept.size();
    for (size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(kept[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: its lead is further back
        return SequenceLength(c) > back ? n - back : n;
    }
    return n;
}

// A lone surrogate kept as three bytes is ED A0..BF xx; U+D000 to U+D7FF are ED 80..9F xx.
bool IsKeptSurrogate(const char *p, const char *end) noexcept {
    return end - p >= 3 && static_cast<unsigned char>(p[0]) == 0xED &&
           static_cast<unsigned char>(p[1]) >= 0xA0;
}

}  // namespace

char *WriteKeptLine(std::u16string_view line, char *out) noexcept {
    char *o = out;
    const size_t n = line.size();
    size_t i = 0;
#if CUMDIM_SSE2
    // Eight units at a time while all are printable ASCII (U+0020 to U+007E), which almost
    // every command line is.
    const __m128i low = _mm_set1_epi16(0x20);
    const __m128i span = _mm_set1_epi16(0x7E - 0x20);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line.data() + i));
        const __m128i above = _mm_subs_epu16(_mm_sub_epi16(v, low), span);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) != 0xFFFF) break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), _mm_packus_epi16(v, v));
        o += 8;
    }
#endif
    for (; i < n; ++i) {
        char32_t c = line[i];
        if (c < 0x80) {
            *o++ = c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
        } else if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (IsHigh(line[i]) && i + 1 < n && IsLow(line[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (line[i + 1] - 0xDC00u);
            ++i;
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {  // any other unit, a lone surrogate too, as three bytes
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *o++ = '\r';
    *o++ = '\n';
    return o;
}

std::u16string KeptToUtf16(std::string_view kept) {
    std::u16string out(kept.size(), u'\0');  // never more units than bytes
    const auto *b = reinterpret_cast<const unsigned char *>(kept.data());
    const size_t n = kept.size();
    char16_t *o = out.data();
    size_t i = 0;
    while (i < n) {
        if (b[i] < 0x80) {
            const size_t run = WidenAscii(kept.substr(i), o);
            o += run;
            i += run;
            continue;
        }
        const size_t length = SequenceLength(b[i]);
        if (i + length > n) break;  // cut off: only whole characters are kept
        char32_t c = b[i] & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (b[i + k] & 0x3F);
        i += length;
        if (c >= 0x10000) {
            c -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (c >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            *o++ = static_cast<char16_t>(c);
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

bool KeptBytesEncoder::Start() {
    switch (encoding_) {
        case TextEncoding::Utf8:
            return put_("\xEF\xBB\xBF");
        case TextEncoding::Utf16LE:
            return put_(std::string_view("\xFF\xFE", 2));
        case TextEncoding::Utf16BE:
            return put_(std::string_view("\xFE\xFF", 2));
        case TextEncoding::Ansi:
        default:
            return true;
    }
}

bool KeptBytesEncoder::Feed(std::string_view kept) {
    if (!carry_.empty()) {
        // Complete the character the last piece cut off.
        const size_t need = SequenceLength(static_cast<unsigned char>(carry_[0])) - carry_.size();
        const size_t take = need < kept.size() ? need : kept.size();
        carry_.append(kept.substr(0, take));
        kept.remove_prefix(take);
        if (take < need) return true;
        const std::string whole = std::move(carry_);
        carry_.clear();
        if (!FeedWhole(whole)) return false;
    }
    const size_t whole = WholeCharacters(kept);
    carry_.assign(kept.substr(whole));
    return FeedWhole(kept.substr(0, whole));
}

bool KeptBytesEncoder::FeedWhole(std::string_view kept) {
    if (kept.empty()) return true;
    if (encoding_ == TextEncoding::Utf8) {
        // The kept bytes are the file's, but for lone surrogates: those become U+FFFD, which
        // takes the same three bytes.
        const char *const end = kept.data() + kept.size();
        const char *p = static_cast<const char *>(std::memchr(kept.data(), '\xED', kept.size()));
        while (p && !IsKeptSurrogate(p, end)) {
            p = static_cast<const char *>(
                std::memchr(p + 1, '\xED', static_cast<size_t>(end - p - 1)));
        }
        if (!p) return put_(kept);
        out_.assign(kept);
        for (size_t i = static_cast<size_t>(p - kept.data()); i + 3 <= out_.size(); ++i) {
            if (IsKeptSurrogate(out_.data() + i, out_.data() + out_.size())) {
                out_.replace(i, 3, "\xEF\xBF\xBD");
                i += 2;
            }
        }
        return put_(out_);
    }
    // Code page 932 holds ASCII as it is: a piece without other bytes goes out unchanged.
    if (encoding_ == TextEncoding::Ansi) {
        bool ascii = true;
        for (char c : kept) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii) return put_(kept);
    }
    text_ = KeptToUtf16(kept);
    out_.clear();
    if (encoding_ == TextEncoding::Ansi) {
        converter_.Encode(text_, out_);
    } else {
        const bool bigEndian = encoding_ == TextEncoding::Utf16BE;
        out_.reserve(2 * text_.size());
        for (char16_t c : text_) {
            const char hiByte = static_cast<char>(c >> 8);
            const char loByte = static_cast<char>(c & 0xFF);
            out_.push_back(bigEndian ? hiByte : loByte);
            out_.push_back(bigEndian ? loByte : hiByte);
        }
    }
    return put_(out_);
}
