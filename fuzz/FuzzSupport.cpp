// Scratch folder, whole-file access and the property stop shared by the fuzz targets.
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Prefers /dev/shm when it is a writable directory and falls back to /tmp; mkdtemp replaces the
// six X's in place, so afterwards `pattern` holds the created folder's path. A failure aborts, as
// no target can run without the folder.
std::string MakeScratchFolder() {
    std::string base = "/tmp";
    struct stat st;
    if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0)
        base = "/dev/shm";
    std::string pattern = base + "/cumdim-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("cumdim fuzz: cannot create a scratch folder");
        std::abort();
    }
    return pattern + "/";
}

// Created on first use and never freed, so RemoveScratch can still read it when it runs at exit.
std::string *g_scratch = nullptr;

void RemoveScratch() {
    if (!g_scratch) return;
    std::error_code ec;
    // The error_code form keeps a failed removal at exit from throwing.
    std::filesystem::remove_all(*g_scratch, ec);
}

}  // namespace

const std::string &ScratchFolder() {
    if (!g_scratch) {
        g_scratch = new std::string(MakeScratchFolder());
        // Registered once, together with the creation, so the folder is removed at most once.
        std::atexit(RemoveScratch);
    }
    return *g_scratch;
}

bool WriteWholeFile(const std::string &path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush result also reflects a failed open or write, since a failed stream stays failed.
    return static_cast<bool>(out.flush());
}

std::string ReadWholeFile(const std::string &path, bool *ok) {
    std::ifstream in(path, std::ios::binary);
    // Reports only whether the file opened; a later read error is not reflected.
    if (ok) *ok = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TextFileSaver SaveIntoMemory(std::string &bytes) {
    return [&bytes](const std::u16string &, const ContentWriter &write) {
        // Cleared first so each save replaces the previous content, as rewriting a file would.
        bytes.clear();
        return write([&bytes](std::string_view piece) {
            bytes.append(piece);
            return true;
        });
    };
}

bool HandInPieces(std::string_view bytes, const std::function<void(std::string_view)> &take) {
    // Five bytes are handed in as 2 then 3; one byte as a single piece; no bytes calls `take`
    // never. The result is always true.
    const size_t cut = bytes.size() / 2;
    if (cut > 0) take(bytes.substr(0, cut));
    if (cut < bytes.size()) take(bytes.substr(cut));
    return true;
}

void PropertyFailed(std::string_view what) {
    // The precision in %.*s bounds the output, as a string_view need not end with a null.
    std::fprintf(stderr, "cumdim fuzz: property failed: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    std::abort();
}
