// File content into the line splitter, whole and cut into pieces of changing sizes: the
// lines, their encoding and the fast scans (line breaks, ASCII runs sixteen bytes at a time)
// must agree with a whole-content split and with plain byte loops.
//
// Input: one byte choosing the piece sizes, then the content.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"

namespace {

// Feeds content to the reader in pieces of 1 to 64 bytes, the sizes following seed.
void FeedInPieces(TextLineReader &reader, std::string_view content, unsigned seed) {
    size_t p = 0;
    while (p < content.size()) {
        seed = seed * 1103515245u + 12345u;
        const size_t n = 1 + (seed >> 16) % 64;
        reader.Feed(content.substr(p, n));
        p += n;
    }
    reader.Finish();
}

void CheckScans(std::string_view content) {
    const char *begin = content.data();
    const char *end = begin + content.size();
    std::u16string out(content.size(), u'\0');
    // Every start within the first 40 bytes, so each alignment of the 16-byte steps occurs.
    for (size_t start = 0; start <= content.size() && start < 40; ++start) {
        const char *expected = begin + start;
        while (expected < end && *expected != '\r' && *expected != '\n') ++expected;
        if (FindLineBreak(begin + start, end) != expected) PropertyFailed("FindLineBreak");

        const std::string_view rest = content.substr(start);
        size_t run = 0;
        while (run < rest.size() && static_cast<unsigned char>(rest[run]) < 0x80) ++run;
        if (WidenAscii(rest, out.data()) != run) PropertyFailed("WidenAscii length");
        for (size_t i = 0; i < run; ++i)
            if (out[i] != static_cast<char16_t>(rest[i])) PropertyFailed("WidenAscii unit");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const unsigned seed = data[0];
    const std::string_view content(reinterpret_cast<const char *>(data) + 1, size - 1);

    std::vector<std::u16string> whole;
    TextEncoding wholeEncoding = TextEncoding::Ansi;
    DecodeTextLines(content, whole, wholeEncoding);
    if (whole.size() > LineCountBound(content)) PropertyFailed("more lines than the bound");

    std::vector<std::u16string> pieces;
    TextLineReader listReader(pieces);
    FeedInPieces(listReader, content, seed);
    if (pieces != whole || listReader.Encoding() != wholeEncoding)
        PropertyFailed("pieces into a list give other lines");

    std::vector<std::u16string> taken;
    TextLineReader takeReader([&taken](std::u16string_view line) { taken.emplace_back(line); });
    FeedInPieces(takeReader, content, seed ^ 0x5A5Au);
    if (taken != whole || takeReader.Encoding() != wholeEncoding)
        PropertyFailed("pieces handed over one by one give other lines");

    CheckScans(content);
    return 0;
}
