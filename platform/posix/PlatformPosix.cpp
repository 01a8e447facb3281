// Files, the executable's path, the keyboard, loadable modules and the standard streams on
// POSIX systems.

#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <chrono>
#include <cstdint>
#include <dlfcn.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/LargeVector.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"

namespace {

// The file-system name of a path; false for a name no file can have (empty, or with NUL,
// which would silently cut the name short).
bool NativePath(const std::u16string &path, std::string &native) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
    native = Utf16ToUtf8(path);
    return true;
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
bool ReadPieces(int fd, LargeVector<char> &buffer, Take take) {
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        take(std::string_view(buffer.data(), static_cast<size_t>(got)));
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

// Creates a new file beside the target, opened for writing, with the target's permissions
// when it exists (else the usual ones after the umask). Returns its descriptor, or -1.
int CreateSibling(const std::string &target, std::string &tempName) {
    const size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    // A shortened base keeps the temporary name within the file-name limit.
    const std::string base =
        (slash == std::string::npos ? target : target.substr(slash + 1)).substr(0, 64);
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    uint64_t mix = static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(getpid()) << 40);
    for (int attempt = 0; attempt < 100; ++attempt) {
        mix = mix * 6364136223846793005u + 1442695040888963407u;
        tempName = folder + "." + base + "." + std::to_string(mix >> 34) + ".tmp";
        const int fd = open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat st;
            if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                fchmod(fd, st.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

bool ReadFilePieces(const std::u16string &path, const std::function<void(std::string_view)> &take) {
    std::string native;
    if (!NativePath(path, native)) return false;
    LargeVector<char> buffer(1024 * 1024);
    const Descriptor file(open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) return false;
    struct stat st;
    return fstat(file.fd, &st) == 0 && !S_ISDIR(st.st_mode) && ReadPieces(file.fd, buffer, take);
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
    std::string tempName;
    const int fd = CreateSibling(native, tempName);
    if (fd < 0) return false;
    bool ok;
    try {
        ok = write([fd](std::string_view piece) { return WriteAll(fd, piece); });
    } catch (...) {  // the content could not be made (no memory): nothing is replaced
        ok = false;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tempName.c_str(), native.c_str()) == 0;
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
