// Code page 932 speed: the table converter against glibc's iconv (the converter it
// replaced), in one process, on the same bytes. Reading goes line by line as the text-line
// reader does; the median of the runs is printed in MB/s of code page 932 bytes.
//
//   cp932_bench [RUNS] [FILE]   FILE (code page 932) instead of the generated text
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/IconvCp932.h"
#include "platform/TextCodec.h"

namespace {

// About 32 MB of Japanese-heavy text: lines of 20 to 59 characters, four in five of them
// double-byte (kana and level-1 kanji), the rest short ASCII runs such as numbers.
std::string JapaneseText() {
    // Tries every pair with lead 0x82 to 0x98 and trail 0x40 to 0xFC and keeps those the table
    // decodes to exactly one unit other than U+FFFD, so the text holds only mapped pairs.
    Cp932Converter probe;
    std::vector<std::string> pairs;
    for (unsigned lead = 0x82; lead <= 0x98; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            std::u16string one;
            probe.Decode(pair, one);
            if (one.size() == 1 && one[0] != u'\uFFFD') pairs.push_back(pair);
        }
    std::string text;
    // A fixed seed gives the same text on every start; the shift by 8 drops the low bits, which
    // repeat after short cycles in this kind of generator.
    uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    // 32u << 20 is 33554432 bytes; the last line may run past it.
    while (text.size() < 32u << 20) {
        const unsigned length = 20 + (next() >> 8) % 40;
        for (unsigned i = 0; i < length; ++i) {
            // About one character in five is a single ASCII digit.
            if ((next() >> 8) % 5 == 0)
                text += static_cast<char>('0' + (next() >> 8) % 10);
            else
                text += pairs[(next() >> 8) % pairs.size()];
        }
        text += "\r\n";
    }
    return text;
}

// Splits at LF and drops a CR just before it; a final line without a break is kept, and a text
// ending in CRLF gives no empty last line. The views point into text, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

// Sorting and taking index size/2 picks the upper middle for an even count, e.g. the third of
// four; runs must be at least 1.
template <typename F>
double MedianSeconds(int runs, F &&f) {
    std::vector<double> t;
    for (int r = 0; r < runs; ++r) {
        const auto a = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Clearing one string per line times decoding without a growing buffer; a separate untimed pass
// then appends every line into check for the comparison. bytes counts only line contents, not line
// breaks.
template <typename Converter>
double DecodeMBs(int runs, const std::vector<std::string_view> &lines, size_t bytes,
                 std::u16string &check) {
    Converter converter;
    std::u16string line;
    size_t units = 0;
    const double s = MedianSeconds(runs, [&] {
        units = 0;
        for (std::string_view l : lines) {
            line.clear();
            converter.Decode(l, line);
            units += line.size();
        }
    });
    check.clear();
    for (std::string_view l : lines) converter.Decode(l, check);
    std::printf("    (%zu units)\n", units);
    return bytes / s / 1e6;
}

// The last run's output is kept for the byte comparison.
template <typename Converter>
double EncodeMBs(int runs, const std::vector<std::u16string> &lines, size_t bytes,
                 std::string &check) {
    Converter converter;
    std::string out;
    const double s = MedianSeconds(runs, [&] {
        out.clear();
        for (const std::u16string &l : lines) converter.Encode(l, out);
    });
    check = out;
    return bytes / s / 1e6;
}

}  // namespace

int main(int argc, char *argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::string text;
    if (argc > 2) {
        std::ifstream f(argv[2], std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(f), {});
    } else {
        text = JapaneseText();
    }
    const std::vector<std::string_view> lines = Lines(text);
    size_t lineBytes = 0, nonAscii = 0;
    for (std::string_view l : lines) lineBytes += l.size();
    // Counts lead and trail bytes alike, and the CRLF breaks count toward the total.
    for (unsigned char c : text) nonAscii += c >= 0x80;
    std::printf("%zu bytes, %zu lines, %.0f%% of the bytes non-ASCII, median of %d runs\n",
                text.size(), lines.size(), 100.0 * nonAscii / text.size(), runs);

    std::u16string byTable, byIconv;
    std::printf("read  tables %8.1f MB/s\n",
                DecodeMBs<Cp932Converter>(runs, lines, lineBytes, byTable));
    std::printf("read  iconv  %8.1f MB/s\n",
                DecodeMBs<IconvCp932>(runs, lines, lineBytes, byIconv));
    std::printf("same text read: %s\n", byTable == byIconv ? "yes" : "NO");

    // Decoded once with the table converter so both encoders get identical input; the speed is
    // given in code page 932 bytes, the size of the original lines.
    std::vector<std::u16string> units;
    for (std::string_view l : lines) {
        units.emplace_back();
        Cp932Converter().Decode(l, units.back());
    }
    std::string outTable, outIconv;
    std::printf("write tables %8.1f MB/s\n",
                EncodeMBs<Cp932Converter>(runs, units, lineBytes, outTable));
    std::printf("write iconv  %8.1f MB/s\n",
                EncodeMBs<IconvCp932>(runs, units, lineBytes, outIconv));
    std::printf("same bytes written: %s\n", outTable == outIconv ? "yes" : "NO");
    return 0;
}
