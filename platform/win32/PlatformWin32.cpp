// Files, the executable's path, the keyboard and loadable modules on Windows. Every call is
// the wide (UTF-16) form: Japanese users' folders have Japanese names, which the ANSI forms
// would pass through code page 932 at best.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/LargeVector.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");

// The system's name of a path; false for a name no file can have (empty, or with NUL,
// which would silently cut the name short).
bool NativePath(const std::u16string &path, std::wstring &native) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
    native.assign(path.begin(), path.end());
    return true;
}

// Closes a handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Close(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    // False when closing failed (a delayed write error shows here).
    bool Close() {
        if (!Valid()) return true;
        const bool ok = CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

HANDLE OpenForReading(const std::wstring &native) {
    // Others may go on reading and writing: the host may still hold the file.
    return CreateFileW(native.c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Reads the rest of a file in pieces; false on a read error.
template <typename Take>
bool ReadPieces(HANDLE file, LargeVector<char> &buffer, Take take) {
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
            return false;
        if (got == 0) return true;
        take(std::string_view(buffer.data(), got));
    }
}

bool WriteAll(HANDLE file, std::string_view data) {
    while (!data.empty()) {
        constexpr size_t kMaxWrite = 1u << 30;
        const DWORD chunk = static_cast<DWORD>(data.size() < kMaxWrite ? data.size() : kMaxWrite);
        DWORD put = 0;
        if (!WriteFile(file, data.data(), chunk, &put, nullptr) || put == 0) return false;
        data.remove_prefix(put);
    }
    return true;
}

// Creates a new file beside the target, opened for writing; returns its handle (invalid on
// failure).
HANDLE CreateSibling(const std::wstring &target, std::wstring &tempName) {
    const size_t cut = target.find_last_of(L"\\/:");
    const std::wstring folder =
        cut == std::wstring::npos ? std::wstring() : target.substr(0, cut + 1);
    // A shortened base keeps the temporary name within the file-name limit.
    const std::wstring base =
        (cut == std::wstring::npos ? target : target.substr(cut + 1)).substr(0, 64);
    uint64_t mix = GetTickCount64() ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 40);
    for (int attempt = 0; attempt < 100; ++attempt) {
        mix = mix * 6364136223846793005u + 1442695040888963407u;
        tempName = folder + L"." + base + L"." + std::to_wstring(mix >> 34) + L".tmp";
        const HANDLE file = CreateFileW(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

// Renames the temporary file over the target. Virus scanners and indexers open fresh files
// for a moment, which makes the rename fail with a sharing error: try again for a while.
bool ReplaceWith(const std::wstring &tempName, const std::wstring &target) {
    constexpr int kAttempts = 40;
    constexpr DWORD kPauseMs = 50;
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(tempName.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        const bool transient = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                               error == ERROR_LOCK_VIOLATION;
        if (!transient || attempt + 1 == kAttempts) return false;
        Sleep(kPauseMs);
    }
}

}  // namespace

bool ReadFilePieces(const std::u16string &path, const std::function<void(std::string_view)> &take) {
    std::wstring native;
    if (!NativePath(path, native)) return false;
    LargeVector<char> buffer(1024 * 1024);
    // A folder cannot be opened this way (that needs backup semantics), so it fails here.
    Handle file(OpenForReading(native));
    if (!file.Valid()) return false;
    return ReadPieces(file.Get(), buffer, take);
}

void PreferLargePages(const void *, size_t) noexcept {
    // Large pages need a privilege that users do not have: nothing to ask for.
}

bool SaveFilePieces(const std::u16string &path, const ContentWriter &write) noexcept {
    std::wstring native;
    if (!NativePath(path, native)) return false;
    std::wstring tempName;
    Handle file(CreateSibling(native, tempName));
    if (!file.Valid()) return false;
    bool ok;
    try {
        ok = write([&file](std::string_view piece) { return WriteAll(file.Get(), piece); });
    } catch (...) {  // the content could not be made (no memory): nothing is replaced
        ok = false;
    }
    ok = ok && FlushFileBuffers(file.Get());
    ok = file.Close() && ok;
    ok = ok && ReplaceWith(tempName, native);
    if (!ok) DeleteFileW(tempName.c_str());
    return ok;
}

bool FileExists(const std::u16string &path) noexcept {
    std::wstring native;
    if (!NativePath(path, native)) return false;
    const DWORD attributes = GetFileAttributesW(native.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::u16string &path) noexcept {
    std::wstring native;
    return NativePath(path, native) && DeleteFileW(native.c_str());
}

std::u16string ExecutablePath() noexcept {
    std::wstring buffer(260, L'\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::u16string();
        if (n < buffer.size()) return std::u16string(buffer.begin(), buffer.begin() + n);
        if (buffer.size() > 65536) return std::u16string();
        buffer.resize(buffer.size() * 2);
    }
}

char16_t PathSeparator() noexcept {
    return u'\\';
}

bool EscapeKeyDown() noexcept {
    // The most significant bit: the key is down now, whichever window has the focus.
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

ModuleFunction LoadModuleFunction(const std::u16string &path, const char *name,
                                  std::string *error) noexcept {
    std::wstring native;
    if (!NativePath(path, native)) {
        if (error) *error = "the path cannot be expressed on this system";
        return nullptr;
    }
    const HMODULE module = LoadLibraryW(native.c_str());
    const FARPROC found = module ? GetProcAddress(module, name) : nullptr;
    if (!found) {
        if (error) *error = "system error " + std::to_string(GetLastError());
        return nullptr;
    }
    return reinterpret_cast<ModuleFunction>(found);
}

std::u16string ModuleFileName(std::u16string_view base) {
    std::u16string name(base);
    name += u".dll";
    return name;
}

bool WriteStandardText(StandardStream stream, std::string_view utf8) noexcept {
    const HANDLE out =
        GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (out == INVALID_HANDLE_VALUE || out == nullptr) return false;
    try {
        DWORD mode = 0;
        if (GetConsoleMode(out, &mode)) {
            // A console shows UTF-16 whatever its code page; bytes in UTF-8 would be garbled.
            const std::u16string text = Utf8ToUtf16(utf8);
            const wchar_t *p = reinterpret_cast<const wchar_t *>(text.data());
            size_t left = text.size();
            while (left > 0) {
                DWORD put = 0;
                const DWORD chunk = static_cast<DWORD>(left < 8192 ? left : 8192);
                if (!WriteConsoleW(out, p, chunk, &put, nullptr) || put == 0) return false;
                p += put;
                left -= put;
            }
            return true;
        }
        // Redirected: what a Japanese system's programs write to files and pipes.
        std::u16string text;
        for (char16_t c : Utf8ToUtf16(utf8)) {
            if (c == u'\n') text.push_back(u'\r');
            text.push_back(c);
        }
        std::string bytes;
        Cp932Converter().Encode(text, bytes);
        return WriteAll(out, bytes);
    } catch (...) {
        return false;
    }
}

bool WriteStandardBytes(StandardStream stream, std::string_view bytes) noexcept {
    const HANDLE out =
        GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    return out != INVALID_HANDLE_VALUE && out != nullptr && WriteAll(out, bytes);
}
