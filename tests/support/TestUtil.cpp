// Shared test utilities: text conversion for traces, temporary folders, raw file bytes.
#include "support/TestUtil.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

std::string U8(std::u16string_view s) {
    return Utf16ToUtf8(s);
}

std::u16string U16(std::string_view s) {
    return Utf8ToUtf16(s);
}

// Building from a u8string makes std::filesystem take the bytes as UTF-8 on every platform.
std::filesystem::path FsPath(const std::string &utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// u8string gives the path's UTF-8 bytes. Copying them into a std::string matches how the rest of
// the tests hold text.
std::string Utf8Of(const std::filesystem::path &path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TempDir::TempDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    // Falls back to /tmp when the system reports no temporary folder.
    if (ec) base = "/tmp";
    // The seed mixes random_device with the clock, so processes started at the same moment still
    // pick different names.
    std::mt19937_64 random(
        std::random_device{}() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // create_directory returns false when the name is taken or cannot be made. After 100 tries the
    // constructor throws.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / ("cumdim-test-" + std::to_string(random() % 1000000000));
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = Utf8Of(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // With an error code, remove_all never throws from the destructor; on failure the folder is
    // simply left behind.
    std::filesystem::remove_all(FsPath(path_), ec);
}

std::string TempDir::File(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

std::u16string TempDir::File16(std::string_view name) const {
    return U16(File(name));
}

std::string ReadBytes(const std::string &path) {
    std::ifstream in(FsPath(path), std::ios::binary);
    // If the file cannot be opened, the stream is bad, the iterators meet at once and the result
    // is empty.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::string &path, std::string_view bytes) {
    std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flushed stream converts to false if opening or any write failed, so a full disk or a
    // missing folder returns false.
    return static_cast<bool>(out.flush());
}

std::vector<std::string> Entries(const std::string &folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a folder that cannot be listed gives an empty iteration. The names are
    // sorted because directory order is unspecified.
    for (const auto &e : std::filesystem::directory_iterator(FsPath(folder), ec))
        names.push_back(Utf8Of(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

long CheckCountFromEnvironment(const char *name, long byDefault) {
    const char *text = std::getenv(name);
    // strtol stops at the first non-digit, so "12x" gives 12. An unset variable, text with no
    // leading digits, 0 or a negative number all fall back to byDefault.
    const long n = text ? std::strtol(text, nullptr, 10) : 0;
    return n > 0 ? n : byDefault;
}

double DoubleFromBits(uint64_t bits) {
    double d;
    // memcpy copies the bit pattern unchanged. For example, 0x3FF0000000000000 gives 1.0.
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::string ManyEntityExchangeFile(int groups) {
    std::string bytes =
        "\xEF\xBB\xBFhk 0\r\nhs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 "
        "100\r\nhp1 0 1000\r\nlg0\r\nly0\r\nlc1\r\n";
    const auto n = [](int v) { return std::to_string(v); };
    for (int k = 0; k < groups; ++k) {
        // Each group moves 100 along x, while y cycles through 0, 10, …, 60 with k % 7. For k = 3:
        // x = 300, y = 30, the line is "300 30 300 500", and the first circle's radius is 5 + 3 %
        // 3 = 5.
        const int x = 100 * k, y = k % 7 * 10;
        bytes += n(x) + " " + n(y) + " " + n(x) + " 500\r\n";
        bytes += "pl\r\n" + n(x) + " 600 " + n(x + 25) + " 650\r\n" + n(x + 25) + " 650 " +
                 n(x + 50) + " 600\r\n#\r\n";
        bytes += "ci " + n(x + 30) + " 300 " + n(5 + k % 3) + "\r\n";
        bytes += "ci " + n(x + 60) + " 300 20 0 90 1 0\r\n";
        bytes += "pt " + n(x + 70) + " " + n(y) + "\r\n";
        bytes += "ch " + n(x) + " 900 10 0 \"t" + n(k) + "\r\n";
        bytes +=
            "msg\r\n" + n(x) + " 1500 " + n(x + 80) + " 1500\r\ncs " + n(x) + " 1520 10 0 \"80\r\n";
    }
    return bytes;
}

std::vector<std::string> BufferLines(const TJGdata &jg) {
    std::vector<std::string> out;
    // t_MemN is the number of lines held in t_Mem; the index is cast to size_t to subscript the
    // container.
    for (int k = 0; k < jg.t_MemN; ++k) out.push_back(U8(jg.t_Mem[static_cast<size_t>(k)]));
    return out;
}

// Ignores both arguments and never calls write, so no file is created or changed.
bool FailingSave(const std::u16string &, const ContentWriter &) {
    return false;
}
