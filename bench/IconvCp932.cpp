// The code page 932 converter the tool used before its tables: glibc's iconv "CP932". Kept
// for the benchmark only, to compare reading speed in the same process.
#include "bench/IconvCp932.h"

#include "platform/TextCodec.h"

#include <cerrno>
#include <iconv.h>

namespace {

constexpr size_t kChunkBytes = 64 * 1024;
const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

iconv_t Handle(void *p) {
    return p ? static_cast<iconv_t>(p) : kNoHandle;
}

bool IsLeadByte(unsigned char b) noexcept {
    return (b >= 0x81 && b <= 0x9F) || b >= 0xE0;
}

}  // namespace

IconvCp932::IconvCp932() noexcept = default;

IconvCp932::~IconvCp932() {
    if (toUtf16_) iconv_close(Handle(toUtf16_));
    if (fromUtf16_) iconv_close(Handle(fromUtf16_));
}

void IconvCp932::Decode(std::string_view bytes, std::u16string &out) {
    // ASCII is copied directly; only the runs of other bytes (with the trail byte after each
    // lead byte, which may lie in the ASCII range) go through the converter.
    const size_t n = bytes.size();
    size_t p = 0;
    while (p < n) {
        if (static_cast<unsigned char>(bytes[p]) < 0x80) {
            const size_t old = out.size();
            out.resize(old + (n - p));
            const size_t run = WidenAscii(bytes.substr(p), out.data() + old);
            out.resize(old + run);
            p += run;
        }
        if (p == n) break;
        const size_t start = p;
        while (p < n && static_cast<unsigned char>(bytes[p]) >= 0x80)
            p += IsLeadByte(static_cast<unsigned char>(bytes[p])) ? 2 : 1;
        if (p > n) p = n;
        DecodeRun(bytes.substr(start, p - start), out);
    }
}

void IconvCp932::DecodeRun(std::string_view bytes, std::u16string &out) {
    if (!toOpened_) {
        toOpened_ = true;
        const iconv_t cd = iconv_open("UTF-16LE", "CP932");
        if (cd != kNoHandle) toUtf16_ = cd;
    }
    auto badByte = [&](unsigned char b) { out.push_back(b == 0x80 ? u'\u0080' : u'\uFFFD'); };
    if (!toUtf16_) {
        for (char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0xA1 && b <= 0xDF)
                out.push_back(static_cast<char16_t>(0xFF61 + (b - 0xA1)));
            else
                badByte(b);
        }
        return;
    }
    char buffer[kChunkBytes];
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(Handle(toUtf16_), &in, &inLeft, &outPtr, &outLeft);
        const int err = errno;
        const auto *u = reinterpret_cast<const unsigned char *>(buffer);
        for (size_t i = 0; i + 1 < static_cast<size_t>(outPtr - buffer); i += 2)
            out.push_back(static_cast<char16_t>(u[i] | (u[i + 1] << 8)));
        if (r == static_cast<size_t>(-1) && err != E2BIG) {
            // EILSEQ or EINVAL (a lead byte without its trail): one byte is undecodable.
            badByte(static_cast<unsigned char>(*in));
            ++in;
            --inLeft;
        }
    }
}

void IconvCp932::Encode(std::u16string_view text, std::string &out) {
    const size_t n = text.size();
    size_t p = 0;
    while (p < n) {
        const char16_t c = text[p];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++p;
            continue;
        }
        const size_t start = p;
        while (p < n && text[p] >= 0x80) ++p;
        EncodeRun(text.substr(start, p - start), out);
    }
}

void IconvCp932::EncodeRun(std::u16string_view text, std::string &out) {
    if (!fromOpened_) {
        fromOpened_ = true;
        const iconv_t cd = iconv_open("CP932", "UTF-16LE");
        if (cd != kNoHandle) fromUtf16_ = cd;
    }
    // The converter wants bytes: UTF-16LE, built explicitly so the host's byte order is moot.
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    auto unitAt = [&](size_t offset) -> char16_t {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[offset]) |
                                     (static_cast<unsigned char>(bytes[offset + 1]) << 8));
    };
    char buffer[kChunkBytes];
    char *in = bytes.data();
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        const size_t offset = bytes.size() - inLeft;
        const char16_t c = unitAt(offset);
        if (c == 0x80) {  // Windows holds U+0080 as the single byte 0x80; glibc does not
            out.push_back(static_cast<char>(0x80));
            in += 2;
            inLeft -= 2;
            continue;
        }
        if (!fromUtf16_) {
            const bool pair = c >= 0xD800 && c <= 0xDBFF && inLeft >= 4 &&
                              unitAt(offset + 2) >= 0xDC00 && unitAt(offset + 2) <= 0xDFFF;
            out.push_back('?');
            in += pair ? 4 : 2;
            inLeft -= pair ? 4 : 2;
            continue;
        }
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(Handle(fromUtf16_), &in, &inLeft, &outPtr, &outLeft);
        const int err = errno;
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (r == static_cast<size_t>(-1) && err != E2BIG && inLeft > 0) {
            const size_t at = bytes.size() - inLeft;
            const char16_t bad = unitAt(at);
            if (bad == 0x80) continue;  // handled at the top of the loop
            // One character the code page cannot hold: a whole surrogate pair is one.
            const bool pair = bad >= 0xD800 && bad <= 0xDBFF && inLeft >= 4 &&
                              unitAt(at + 2) >= 0xDC00 && unitAt(at + 2) <= 0xDFFF;
            out.push_back('?');
            in += pair ? 4 : 2;
            inLeft -= pair ? 4 : 2;
        }
    }
}
