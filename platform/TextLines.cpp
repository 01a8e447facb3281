// The portable half of the text files: UTF-8 and UTF-16 conversion, byte-order marks and
// line breaks. Only the code page 932 converter is system-specific.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Simd.h"
#include "platform/TextCodec.h"

namespace {

// Stands for every byte sequence that cannot be decoded, and for every lone surrogate when
// encoding UTF-8.
constexpr char16_t kReplacement = u'\uFFFD';

// A high surrogate is the first unit of a pair; with a low surrogate after it, the pair encodes
// one character above U+FFFF.
bool IsHigh(char16_t c) noexcept {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) noexcept {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Appends the UTF-8 bytes as UTF-16. Each maximal invalid subsequence becomes one U+FFFD
// (the usual practice, also that of Windows). Never more units than bytes, so the output is
// sized once and written through a pointer.
void AppendUtf8(std::string_view s, std::u16string &out) {
    const auto *b = reinterpret_cast<const unsigned char *>(s.data());
    const size_t n = s.size();
    const size_t old = out.size();
    // One unit per byte is always enough: one to three bytes give one unit, and four bytes give
    // two units.
    out.resize(old + n);
    char16_t *const first = out.data() + old;
    char16_t *o = first;
    size_t i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            // WidenAscii writes straight into the output, which has room for all n - i remaining
            // bytes, and stops at the first byte of 0x80 or above.
            const size_t run = WidenAscii(s.substr(i), o);
            o += run;
            i += run;
            continue;
        }
        size_t length = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        uint32_t cp = 0;
        // C0 and C1 could only start overlong forms, and F5 to FF start nothing. Those bytes, and
        // a stray continuation byte 80 to BF, each become one U+FFFD.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
            // A second byte below A0 after E0 would encode a code point under U+0800 in three
            // bytes (an overlong form). In the same way, F0 needs 90 or more, and F4 allows at
            // most 8F, which keeps the code point within U+10FFFF.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            *o++ = kReplacement;
            ++i;
            continue;
        }
        // Stops at the end of the input or at the first byte that cannot continue the sequence. k
        // then counts the lead byte and the valid bytes after it.
        size_t k = 1;
        for (; k < length; ++k) {
            if (i + k >= n) break;
            const unsigned char t = b[i + k];
            if (k == 1 ? (t < lo || t > hi) : (t < 0x80 || t > 0xBF)) break;
            cp = (cp << 6) | (t & 0x3F);
        }
        // The lead byte and its valid continuations become one U+FFFD, and the byte that broke the
        // sequence is read again as a new start. For example, E2 82 41 gives k = 2: U+FFFD, then
        // 'A'.
        if (k < length) {
            *o++ = kReplacement;
            i += k;
            continue;
        }
        i += length;
        // For example, U+1F600 minus 0x10000 is 0xF600. Its upper ten bits 0x3D give D83D and its
        // lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {  // four bytes give two units
            cp -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *o++ = static_cast<char16_t>(cp);
        }
    }
    // Shrinks the output to the units actually written.
    out.resize(old + static_cast<size_t>(o - first));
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
            // Only a high surrogate followed by a low one forms a character. Either surrogate on
            // its own becomes U+FFFD (EF BF BD).
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHigh(s[i]) || IsLow(s[i])) {
            cp = kReplacement;
        }
        // The lead byte and any middle bytes go here, and the last continuation byte for every
        // length is pushed after. For example, U+00E9 gives C3 (0xC0 | 3) and then A9 (0x80 |
        // 0x29).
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
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Calls take(piece) on consecutive pieces of about `size` units that never split a
// surrogate pair; stops and returns false when take does.
template <typename Take>
bool ForEachPiece(std::u16string_view s, size_t size, Take take) {
    size_t p = 0;
    while (p < s.size()) {
        size_t n = std::min(size, s.size() - p);
        // A piece ending in a high surrogate takes the next unit too, so a piece holds size or
        // size + 1 units. The last piece is never extended.
        if (p + n < s.size() && IsHigh(s[p + n - 1])) ++n;
        if (!take(s.substr(p, n))) return false;
        p += n;
    }
    return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

const char *FindLineBreak(const char *p, const char *end) noexcept {
#if CUMDIM_SSE2
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        // Each mask bit marks a CR or LF byte, and the lowest set bit is the first break in the
        // block. Blocks without one, and any tail under 16 bytes, fall through to the byte loop.
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

size_t WidenAscii(std::string_view bytes, char16_t *out) noexcept {
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
#if CUMDIM_SSE2
    // Sixteen bytes at a time while none has its high bit set (little-endian units).
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
        // A block holding any byte of 0x80 or above is left to the byte loop, which stops exactly
        // at that byte.
        if (_mm_movemask_epi8(v) != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
    // Eight more when there are: most lines end in a short piece.
    if (i + 8 <= n) {
        const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(b + i));
        // Only the low eight lanes hold loaded bytes, and they are widened into eight units.
        if ((_mm_movemask_epi8(v) & 0xFF) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
            i += 8;
        }
    }
#endif
    for (; i < n && b[i] < 0x80; ++i) out[i] = b[i];
    return i;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    AppendUtf16AsUtf8(s, out);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    AppendUtf8(s, out);
    return out;
}

size_t LineCountBound(std::string_view bytes) {
    // CR and LF are counted separately, so CR LF counts twice. For example, "a\r\nb" gives 3 for
    // two lines: an upper bound, never less.
    size_t count = 1;
    for (char c : {'\r', '\n'}) {
        const char *p = bytes.data();
        const char *end = p + bytes.size();
        while ((p = static_cast<const char *>(std::memchr(p, c, static_cast<size_t>(end - p))))) {
            ++count;
            ++p;
        }
    }
    return count;
}

void TextLineReader::Feed(std::string_view bytes) {
    if (!started_) {
        // The mark needs the first three bytes; a tiny first piece waits for more.
        if (head_.size() + bytes.size() < 3) {
            head_.append(bytes);
            return;
        }
        // Only the bytes that complete the first three go to the head; the rest of the piece stays
        // in `bytes` for the decoder.
        const size_t take = 3 - head_.size();
        head_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        // The head is moved out and then cleared, because a moved-from string is valid but its
        // contents are unspecified.
        const std::string head = std::move(head_);
        head_.clear();
        Start(head);
    }
    if (encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE)
        FeedUnits(bytes);
    else
        FeedBytes(bytes);
}

// Decides the encoding from the first (up to three) bytes and passes on what follows the mark.
void TextLineReader::Start(std::string_view head) {
    started_ = true;
    // The head may be shorter than three bytes when Finish calls this. Two bytes EF BB then match
    // no mark and the content is read as code page 932.
    if (StartsWith(head, "\xEF\xBB\xBF")) {
        encoding_ = TextEncoding::Utf8;
        head.remove_prefix(3);
    } else if (StartsWith(head, "\xFF\xFE") || StartsWith(head, "\xFE\xFF")) {
        encoding_ = head[0] == '\xFE' ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        head.remove_prefix(2);
    } else {
        encoding_ = TextEncoding::Ansi;
    }
    // After a UTF-16 mark, the third head byte is the first half of a unit. FeedUnits keeps it in
    // oddByte_.
    if (encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE)
        FeedUnits(head);
    else
        FeedBytes(head);
}

void TextLineReader::Finish() {
    // Content of fewer than three bytes has not been started yet; its encoding is decided here.
    if (!started_) {
        const std::string head = std::move(head_);
        head_.clear();
        Start(head);
    }
    if (!oddByte_.empty()) {  // half a unit at the very end
        partialUnits_.push_back(kReplacement);
        oddByte_.clear();
    }
    // A last line without a break is emitted here. Content ending in a break leaves nothing
    // pending, so no empty line is added, and empty content gives no lines at all.
    if (!partialBytes_.empty()) EmitBytes(partialBytes_);
    if (!partialUnits_.empty()) EmitUnits();
    partialBytes_.clear();
    partialUnits_.clear();
}

// CR and LF never occur inside a character of UTF-8 or code page 932, so the bytes are split
// into lines before decoding.
void TextLineReader::FeedBytes(std::string_view bytes) {
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    const char *p = begin;
    // The previous piece ended with CR, so an LF at the start of this piece completes CR LF and is
    // dropped. An empty piece keeps the flag.
    if (skipLF_ && p < end) {
        if (*p == '\n') ++p;
        skipLF_ = false;
    }
    for (;;) {
        const char *brk = FindLineBreak(p, end);
        // There is no break in the rest of the piece, so the bytes wait in partialBytes_ for the
        // next piece or for Finish.
        if (brk == end) {
            partialBytes_.append(p, static_cast<size_t>(end - p));
            return;
        }
        const std::string_view line(p, static_cast<size_t>(brk - p));
        // A line lying wholly in this piece is decoded from the piece itself, without copying.
        if (partialBytes_.empty()) {
            EmitBytes(line);
        } else {
            partialBytes_.append(line);
            EmitBytes(partialBytes_);
            partialBytes_.clear();
        }
        // CR LF counts as one break, and a CR ending the piece defers the check. For example,
        // "a\r" then "\nb" gives "a", and "b" stays pending.
        if (*brk == '\r') {
            if (brk + 1 == end)
                skipLF_ = true;
            else if (brk[1] == '\n')
                ++brk;
        }
        p = brk + 1;
    }
}

void TextLineReader::FeedUnits(std::string_view bytes) {
    std::string joined;
    // The byte left from the last piece begins the first unit here. An empty piece leaves that
    // byte saved.
    if (!oddByte_.empty() && !bytes.empty()) {
        joined = oddByte_ + std::string(bytes);
        oddByte_.clear();
        bytes = joined;
    }
    const bool bigEndian = encoding_ == TextEncoding::Utf16BE;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        const unsigned hiByte = b[2 * i + (bigEndian ? 0 : 1)];
        const unsigned loByte = b[2 * i + (bigEndian ? 1 : 0)];
        const auto c = static_cast<char16_t>((hiByte << 8) | loByte);
        if (skipLF_) {
            skipLF_ = false;
            if (c == u'\n') continue;
        }
        // Breaks are found in whole units, so bytes 0D or 0A inside other characters are never
        // mistaken for breaks. For example, little-endian 0D 00 0A 00 ends one line.
        if (c == u'\r' || c == u'\n') {
            EmitUnits();
            skipLF_ = c == u'\r';
        } else {
            partialUnits_.push_back(c);
        }
    }
    // An odd last byte waits for its partner in the next piece. If no piece follows, Finish turns
    // it into U+FFFD.
    if (bytes.size() % 2 != 0) oddByte_.assign(1, bytes.back());
}

void TextLineReader::EmitBytes(std::string_view line) {
    // takeBytes_ is consulted only when lines are handed to a function; when it accepts a line,
    // that line is not decoded.
    if (takeBytes_ && !lines_ && takeBytes_(line)) return;
    // With a vector, every line is decoded into a new element; otherwise line_ is reused for every
    // line.
    std::u16string &text = lines_ ? lines_->emplace_back() : line_;
    text.clear();
    text.reserve(line.size());  // never more units than bytes
    // Only UTF-8 and code page 932 reach this point, because UTF-16 lines go through EmitUnits.
    if (encoding_ == TextEncoding::Utf8)
        AppendUtf8(line, text);
    else
        converter_.Decode(line, text);
    if (!lines_) take_(text);
}

void TextLineReader::EmitUnits() {
    if (lines_)
        lines_->push_back(std::move(partialUnits_));
    else
        take_(partialUnits_);
    // Clearing restores a known empty state after the move.
    partialUnits_.clear();
}

void DecodeTextLines(std::string_view bytes, std::vector<std::u16string> &lines,
                     TextEncoding &detected) {
    lines.clear();
    lines.reserve(LineCountBound(bytes));
    TextLineReader reader(lines);
    reader.Feed(bytes);
    reader.Finish();
    detected = reader.Encoding();
}

bool EncodeTextLines(const std::vector<std::u16string> &lines, TextEncoding encoding,
                     const std::function<bool(std::string_view)> &put) {
    // Encoded a piece at a time so a large file never needs a second copy in memory.
    constexpr size_t kPiece = 256 * 1024;
    std::string out;
    // This leaves room for a full piece. The string can still grow past it, because a piece of
    // kPiece units may need up to three bytes per unit in UTF-8.
    out.reserve(kPiece + 64);
    // put sees only batches of at least kPiece bytes; a false from put stops the whole encoding.
    auto flushIfFull = [&]() {
        if (out.size() < kPiece) return true;
        const bool ok = put(out);
        out.clear();
        return ok;
    };
    switch (encoding) {
        case TextEncoding::Utf8: {
            out += "\xEF\xBB\xBF";
            for (const std::u16string &line : lines) {
                // A long line is converted a piece at a time, so its encoded bytes are flushed
                // before the whole line is converted.
                const bool ok = ForEachPiece(line, kPiece, [&](std::u16string_view piece) {
                    AppendUtf16AsUtf8(piece, out);
                    return flushIfFull();
                });
                if (!ok) return false;
                // CR LF follows every line, the last included. The reader makes no extra line
                // after a final break, so the lines read back are the same.
                out += "\r\n";
                if (!flushIfFull()) return false;
            }
            break;
        }
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE: {
            const bool bigEndian = encoding == TextEncoding::Utf16BE;
            auto unit = [&](char16_t c) {
                const char hiByte = static_cast<char>(c >> 8);
                const char loByte = static_cast<char>(c & 0xFF);
                out.push_back(bigEndian ? hiByte : loByte);
                out.push_back(bigEndian ? loByte : hiByte);
            };
            // The mark comes out as FF FE for little-endian and FE FF for big-endian, the two that
            // Start recognizes.
            unit(u'\uFEFF');
            for (const std::u16string &line : lines) {
                for (char16_t c : line) {
                    unit(c);
                    // The size is checked after every unit, so a long line is flushed part way
                    // through.
                    if (out.size() >= kPiece && !flushIfFull()) return false;
                }
                unit(u'\r');
                unit(u'\n');
                if (!flushIfFull()) return false;
            }
            break;
        }
        case TextEncoding::Ansi:
        default: {
            // No byte-order mark is written. Any encoding value not listed above is also written
            // this way.
            Cp932Converter converter;
            for (const std::u16string &line : lines) {
                const bool ok = ForEachPiece(line, kPiece, [&](std::u16string_view piece) {
                    converter.Encode(piece, out);
                    return flushIfFull();
                });
                if (!ok) return false;
                out += "\r\n";
                if (!flushIfFull()) return false;
            }
            break;
        }
    }
    // put is never called with an empty piece. For example, no lines in code page 932 means put is
    // never called, and the result is true.
    return out.empty() || put(out);
}

bool LoadTextLines(const std::u16string &path, std::vector<std::u16string> *lines,
                   TextEncoding *detected) {
    if (lines) lines->clear();
    if (detected) *detected = TextEncoding::Ansi;
    // Without a vector, nothing is read.
    if (!lines) return false;
    TextLineReader reader(*lines);
    if (!ReadFilePieces(path, [&reader](std::string_view piece) { reader.Feed(piece); })) {
        // Lines already decoded are discarded when a read fails, and the encoding stays Ansi.
        lines->clear();
        return false;
    }
    reader.Finish();
    if (detected) *detected = reader.Encoding();
    return true;
}

bool ReadExistingFile(const std::u16string &path,
                      const std::function<void(std::string_view)> &take) {
    // When FileExists says there is no file, nothing is read.
    return FileExists(path) && ReadFilePieces(path, take);
}

bool ForEachTextLine(const std::u16string &path,
                     const std::function<void(std::u16string_view)> &take, TextEncoding *detected,
                     const FileReader &read,
                     const std::function<bool(std::string_view)> &takeBytes) {
    if (detected) *detected = TextEncoding::Ansi;
    TextLineReader reader(take, takeBytes);
    // On a read failure, lines already handed to take stay handed. Finish is skipped, so a last
    // unfinished line is never delivered.
    if (!read(path, [&reader](std::string_view piece) { reader.Feed(piece); })) return false;
    reader.Finish();
    if (detected) *detected = reader.Encoding();
    return true;
}

bool SaveTextLines(const std::u16string &path, const std::vector<std::u16string> &lines,
                   TextEncoding encoding, const TextFileSaver &save) noexcept {
    try {
        // The content is encoded while save runs, through the put it supplies, and the encoder's
        // result goes back to save.
        return save(path,
                    [&](const PiecePut &put) { return EncodeTextLines(lines, encoding, put); });
    } catch (...) {  // no memory for a piece: the save fails as any other would
        return false;
    }
}
