// Files, the executable's path and the save-fault seam on POSIX systems.
#ifndef _WIN32

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform.h"
#include "TextCodec.h"

namespace {

// The fault is read once per save in SaveTextLines: Write fails the save before any byte is
// written, Rename fails it after the content is flushed but before the rename. In both cases the
// temporary file is removed. The variable is atomic, so SetSaveFault may run on a different thread
// from a save.
std::atomic<SaveFault> g_saveFault{SaveFault::None};

// The file-system name of a path; false for a name no file can have (empty, or with NUL,
// which would silently cut the name short).
bool NativePath(const std::u16string &path, std::string &native) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
    // A lone surrogate in the name becomes U+FFFD here, so such a name reaches the file system as
    // the bytes EF BF BD.
    native = Utf16ToUtf8(path);
    return true;
}

bool ReadAll(int fd, std::string &data) {
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) return false;
    size_t size = 0;
    // A regular file gets one byte more than its size, so the read that returns 0 fits without
    // growing. For example, a 10-byte file gets 11 bytes: one read takes 10, the next returns 0,
    // and the string is trimmed to 10. Pipes, devices and files that report no size start at 64 KB
    // and double when full.
    data.resize(S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1
                                                      : 64 * 1024);
    for (;;) {
        if (size == data.size()) data.resize(data.size() * 2);
        const ssize_t got = read(fd, data.data() + size, data.size() - size);
        if (got < 0) {
            // A read cut short by a signal is simply retried.
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        size += static_cast<size_t>(got);
    }
    data.resize(size);
    return true;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped.
        const ssize_t put = write(fd, data.data(), data.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

// Creates a new file beside the target, with the target's permissions when it exists
// (else the usual ones after the umask). Returns its descriptor, or -1.
int CreateSibling(const std::string &target, std::string &tempName) {
    // The folder keeps its trailing slash, and with no slash the current folder is meant. For
    // example, "/a/b.txt" gives "/a/.b.txt.<number>.tmp".
    const size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device seed;
    std::mt19937_64 random(seed() ^ (static_cast<uint64_t>(getpid()) << 32));
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = folder + "." + base + "." + std::to_string(random() % 1000000000u) + ".tmp";
        // O_EXCL fails with EEXIST if the name is taken, so an existing file is never opened or
        // truncated. Only that error tries a new name, up to 100 times.
        const int fd = open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat st;
            // stat follows symbolic links, and a failed fchmod still leaves a usable file.
            if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                fchmod(fd, st.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

void SetSaveFault(SaveFault fault) noexcept {
    g_saveFault = fault;
}

bool LoadTextLines(const std::u16string &path, std::vector<std::u16string> *lines,
                   TextEncoding *detected) noexcept {
    // Both outputs are reset first, so every failure leaves no lines and Ansi.
    if (lines) lines->clear();
    if (detected) *detected = TextEncoding::Ansi;
    std::string native;
    if (!lines || !NativePath(path, native)) return false;
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string data;
    // The descriptor is closed before the result is checked, so it is closed on both paths.
    const bool ok = ReadAll(fd, data);
    close(fd);
    if (!ok) return false;
    TextEncoding encoding = TextEncoding::Ansi;
    DecodeTextLines(data, *lines, encoding);
    if (detected) *detected = encoding;
    return true;
}

bool SaveTextLines(const std::u16string &path, const std::vector<std::u16string> &lines,
                   TextEncoding encoding) noexcept {
    std::string native;
    if (!NativePath(path, native)) return false;
    const std::string content = EncodeTextLines(lines, encoding);
    std::string tempName;
    const int fd = CreateSibling(native, tempName);
    if (fd < 0) return false;
    const SaveFault fault = g_saveFault;
    bool ok = fault != SaveFault::Write && WriteAll(fd, content);
    ok = ok && fsync(fd) == 0;
    // close runs even when an earlier step failed, so the descriptor never stays open. A failing
    // close also fails the save.
    ok = close(fd) == 0 && ok;
    // The temporary file lies in the target's folder, so rename replaces the target in one step.
    // Readers see either the old content or the new, never part of it.
    ok = ok && fault != SaveFault::Rename && rename(tempName.c_str(), native.c_str()) == 0;
    // After a successful rename the temporary name no longer exists, so only a failed save removes
    // it.
    if (!ok) unlink(tempName.c_str());
    return ok;
}

bool FileExists(const std::u16string &path) noexcept {
    std::string native;
    struct stat st;
    return NativePath(path, native) && stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::u16string &path) noexcept {
    std::string native;
    return NativePath(path, native) && unlink(native.c_str()) == 0;
}

std::u16string ExecutablePath() noexcept {
    std::string buffer(256, '\0');
    for (;;) {
        // readlink neither ends the text with NUL nor reports that it cut it short. A result that
        // fills the buffer is therefore taken as possibly cut, and the buffer doubles. The largest
        // buffer tried is 131072 bytes.
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::u16string();
        if (static_cast<size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<size_t>(n));
            return Utf8ToUtf16(buffer);
        }
        if (buffer.size() > 65536) return std::u16string();
        buffer.resize(buffer.size() * 2);
    }
}

char16_t PathSeparator() noexcept {
    return u'/';
}

#endif  // _WIN32
