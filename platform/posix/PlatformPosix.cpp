// Files, the executable's path, the keyboard, loadable modules and the standard streams on
// POSIX systems.

#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/LargeVector.h"
#include "platform/Platform.h"
#include "platform/SaveNames.h"
#include "platform/TextCodec.h"

namespace {

// U+DC80 to U+DCFF on their own stand for the bytes 0x80 to 0xFF that were not UTF-8.
bool IsEscapedByte(std::u16string_view s, size_t i) {
    return s[i] >= 0xDC80 && s[i] <= 0xDCFF && (i == 0 || s[i - 1] < 0xD800 || s[i - 1] > 0xDBFF);
}

// A path's folder (with its slash; empty for the current folder) and its file name.
std::string FolderOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string NameOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Windows finds a file whatever the letter case of its name, and folders move between the
// systems (a FAT stick may show names in lower case): when nothing has the exact name, an
// entry whose name differs only in ASCII letter case stands for it, the first in byte order
// when several do.
void MatchNameCase(std::string &native) {
    struct stat st;
    if (lstat(native.c_str(), &st) == 0 || errno != ENOENT) return;
    const std::string folder = FolderOf(native);
    const std::string name = NameOf(native);
    if (name.empty()) return;
    DIR *listing = opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) return;
    std::string match;
    while (const dirent *entry = readdir(listing)) {
        const std::string_view found = entry->d_name;
        if (SameIgnoringAsciiCase(found, name) && (match.empty() || found < match)) match = found;
    }
    closedir(listing);
    if (!match.empty()) native = folder + match;
}

// The file-system name of a path; false for a name no file can have (empty, or with NUL,
// which would silently cut the name short).
bool NativePath(const std::u16string &path, std::string &native) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
    native.clear();
    size_t done = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (!IsEscapedByte(path, i)) continue;
        native += Utf16ToUtf8(std::u16string_view(path).substr(done, i - done));
        native += static_cast<char>(path[i] - 0xDC00);
        done = i + 1;
    }
    native += Utf16ToUtf8(std::u16string_view(path).substr(done));
    MatchNameCase(native);
    return true;
}

// A file nobody may write: what the Windows build refuses to replace (wine shows such a
// file with the read-only attribute).
bool ReadOnly(const std::string &native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Closes a file descriptor when it goes out of scope, whichever way that happens.
struct Descriptor {
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    const int fd;
};

// Reads the rest of a file in pieces; false on a read error.
template <typename Take>
bool ReadPieces(int fd, char *buffer, size_t size, Take take) {
    for (;;) {
        const ssize_t got = read(fd, buffer, size);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        take(std::string_view(buffer, static_cast<size_t>(got)));
    }
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t put = write(fd, data.data(), data.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

// Starts writing to the disk what was written from `started` on, a few megabytes at a time, so
// that the flush before the rename waits only for the last of a large file.
void StartWriteBack(int fd, uint64_t &started, uint64_t written) noexcept {
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr uint64_t kStep = uint64_t{8} << 20;
    if (written - started < kStep) return;
    (void)sync_file_range(fd, static_cast<off_t>(started), static_cast<off_t>(written - started),
                          SYNC_FILE_RANGE_WRITE);
    started = written;
#else
    (void)fd, (void)started, (void)written;
#endif
}

// Creates a new file with a temporary name beside the target, opened with `access` (O_WRONLY
// or O_RDWR) and made with `mode` before the umask. Returns its descriptor, or -1.
int OpenNewSibling(const std::string &target, std::string &tempName, int access, mode_t mode) {
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    uint64_t mix = static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(getpid()) << 40);
    for (int attempt = 0; attempt < 100; ++attempt) {
        mix = mix * 6364136223846793005u + 1442695040888963407u;
        tempName = folder + savenames::TemporaryName<char>(name, mix >> 34);
        const int fd = open(tempName.c_str(), access | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Creates a new file beside the target, opened for writing, with the target's permissions
// when it exists (else the usual ones after the umask), and locked for as long as it is
// open: a later start removes only temporary files nobody holds. Returns its descriptor, or
// -1.
int CreateSibling(const std::string &target, std::string &tempName) {
    const int fd = OpenNewSibling(target, tempName, O_WRONLY, 0666);
    if (fd < 0) return -1;
    flock(fd, LOCK_EX | LOCK_NB);
    struct stat st;
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) fchmod(fd, st.st_mode & 07777);
    return fd;
}

// Removes one temporary file left by a save that was stopped: a regular file of this user
// that no running save holds (its lock is free), checked on the file that is open.
void RemoveIfStale(const std::string &path) {
    struct stat seen;
    if (lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != geteuid())
        return;
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0 || flock(file.fd, LOCK_EX | LOCK_NB) != 0) return;
    struct stat opened;
    if (fstat(file.fd, &opened) == 0 && opened.st_dev == seen.st_dev &&
        opened.st_ino == seen.st_ino)
        unlink(path.c_str());
}

}  // namespace

bool ReadFilePieces(const std::u16string &path, const std::function<void(std::string_view)> &take) {
    std::string native;
    if (!NativePath(path, native)) return false;
    // Each read overwrites the piece, so the buffer is left unfilled: filling a megabyte on
    // every call costs more than reading a small file.
    constexpr size_t kPiece = size_t{1} << 20;
    LargePageAllocator<char> allocator;
    const auto release = [allocator](char *p) mutable { allocator.deallocate(p, kPiece); };
    const std::unique_ptr<char, std::function<void(char *)>> buffer(allocator.allocate(kPiece),
                                                                    release);
    const Descriptor file(open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) return false;
    struct stat st;
    return fstat(file.fd, &st) == 0 && !S_ISDIR(st.st_mode) &&
           ReadPieces(file.fd, buffer.get(), kPiece, take);
}

void PreferLargePages(const void *data, size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
    // Only whole large pages inside the buffer can be backed by one; below that size the
    // hint is pointless.
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    if (data && last > first) madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

bool SaveFilePieces(const std::u16string &path, const ContentWriter &write) noexcept {
    std::string native;
    if (!NativePath(path, native)) return false;
    if (ReadOnly(native)) return false;
    std::string tempName;
    const int fd = CreateSibling(native, tempName);
    if (fd < 0) return false;
    bool ok;
    try {
        uint64_t written = 0, started = 0;
        ok = write([fd, &written, &started](std::string_view piece) {
            if (!WriteAll(fd, piece)) return false;
            written += piece.size();
            StartWriteBack(fd, started, written);
            return true;
        });
    } catch (...) {  // the content could not be made (no memory): nothing is replaced
        ok = false;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tempName.c_str(), native.c_str()) == 0;
    if (!ok) unlink(tempName.c_str());
    return ok;
}

void RemoveStaleTemporaries(const std::u16string &path) noexcept {
    try {
        std::string native;
        if (!NativePath(path, native)) return;
        const std::string folder = FolderOf(native);
        const std::string name = NameOf(native);
        DIR *listing = opendir(folder.empty() ? "." : folder.c_str());
        if (!listing) return;
        std::vector<std::string> stale;
        while (const dirent *entry = readdir(listing))
            if (savenames::IsTemporaryNameOf<char>(entry->d_name, name))
                stale.push_back(folder + entry->d_name);
        closedir(listing);
        for (const std::string &temporary : stale) RemoveIfStale(temporary);
    } catch (...) {  // no memory for the list: the files stay for another start
    }
}

ScratchFile::ScratchFile(const std::u16string &path) noexcept : handle_(-1) {
    try {
        std::string native, scratch;
        if (!NativePath(path, native)) return;
        const int fd = OpenNewSibling(native, scratch, O_RDWR, 0600);
        if (fd < 0) return;
        unlink(scratch.c_str());  // the open descriptor keeps the file until closed
        handle_ = fd;
    } catch (...) {  // no memory for the name: no file
    }
}

ScratchFile::~ScratchFile() {
    if (handle_ >= 0) close(static_cast<int>(handle_));
}

bool ScratchFile::IsOpen() const noexcept {
    return handle_ >= 0;
}

bool ScratchFile::Append(std::string_view bytes) noexcept {
    while (handle_ >= 0 && !bytes.empty()) {
        const ssize_t put = pwrite(static_cast<int>(handle_), bytes.data(), bytes.size(),
                                   static_cast<off_t>(size_));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(put));
        size_ += static_cast<uint64_t>(put);
    }
    return handle_ >= 0;
}

bool ScratchFile::ReadAt(uint64_t offset, char *to, size_t size) noexcept {
    while (handle_ >= 0 && size > 0) {
        const ssize_t got = pread(static_cast<int>(handle_), to, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got, size -= static_cast<size_t>(got), offset += static_cast<uint64_t>(got);
    }
    return handle_ >= 0;
}

void ScratchFile::Release(uint64_t offset, uint64_t size) noexcept {
#ifdef FALLOC_FL_PUNCH_HOLE
    // A hole: the file keeps its size, the pages go back at once (no failure matters here).
    if (handle_ >= 0 && size > 0)
        (void)fallocate(static_cast<int>(handle_), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
                        static_cast<off_t>(offset), static_cast<off_t>(size));
#else
    (void)offset, (void)size;
#endif
}

bool FileExists(const std::u16string &path) noexcept {
    std::string native;
    struct stat st;
    return NativePath(path, native) && stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileIsReadOnly(const std::u16string &path) noexcept {
    std::string native;
    return NativePath(path, native) && ReadOnly(native);
}

std::u16string PathFromSystem(std::string_view bytes) {
    std::u16string path;
    size_t i = 0;
    while (i < bytes.size()) {
        // The longest piece from here that is UTF-8 through and through goes as it is.
        size_t end = i;
        while (end < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[end]);
            const size_t length = c < 0x80                 ? 1
                                  : c >= 0xC2 && c <= 0xDF ? 2
                                  : c >= 0xE0 && c <= 0xEF ? 3
                                  : c >= 0xF0 && c <= 0xF4 ? 4
                                                           : 0;
            if (length == 0 || end + length > bytes.size()) break;
            const std::string_view piece = bytes.substr(end, length);
            if (piece != "\xEF\xBF\xBD" &&
                Utf8ToUtf16(piece).find(u'\uFFFD') != std::u16string::npos)
                break;
            end += length;
        }
        path += Utf8ToUtf16(bytes.substr(i, end - i));
        if (end < bytes.size())
            path.push_back(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[end])));
        i = end + 1;
    }
    return path;
}

bool RemoveFile(const std::u16string &path) noexcept {
    std::string native;
    return NativePath(path, native) && unlink(native.c_str()) == 0;
}

std::u16string ExecutablePath() noexcept {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::u16string();
        if (static_cast<size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<size_t>(n));
            return PathFromSystem(buffer);
        }
        if (buffer.size() > 65536) return std::u16string();
        buffer.resize(buffer.size() * 2);
    }
}

char16_t PathSeparator() noexcept {
    return u'/';
}

bool UserInterfaceIsJapanese() noexcept {
    // The first of them that is set decides, as it does for the C library's messages.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(name);
        if (value != nullptr && *value != '\0') return std::strncmp(value, "ja", 2) == 0;
    }
    return false;
}

std::string EnvironmentValue(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool EscapeKeyDown() noexcept {
    // A terminal or X11 has no asynchronous key state that a windowless program may read:
    // the stored-entity output is never broken off here.
    return false;
}

bool WriteStandardText(StandardStream stream, std::string_view utf8) noexcept {
    return WriteStandardBytes(stream, utf8);
}

bool WriteStandardBytes(StandardStream stream, std::string_view bytes) noexcept {
    return WriteAll(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO, bytes);
}

ModuleFunction LoadModuleFunction(const std::u16string &path, const char *name,
                                  std::string *error) noexcept {
    std::string native;
    if (!NativePath(path, native)) {
        if (error) *error = "the path cannot be expressed on this system";
        return nullptr;
    }
    // Bound at once, so that a module missing a library fails here and not half way.
    void *module = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    void *found = module ? dlsym(module, name) : nullptr;
    if (!found) {
        const char *why = dlerror();
        if (error) *error = why ? why : "unknown error";
        return nullptr;
    }
    ModuleFunction function;
    static_assert(sizeof function == sizeof found);
    std::memcpy(&function, &found, sizeof function);
    return function;
}

std::u16string ModuleFileName(std::u16string_view base) {
    std::u16string name = u"lib";
    name += base;
    name += u".so";
    return name;
}
