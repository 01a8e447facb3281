// Files, the executable's path, the keyboard and loadable modules on Windows. Every call is
// the wide (UTF-16) form: Japanese users' folders have Japanese names, which the ANSI forms
// would pass through code page 932 at best.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/LargeVector.h"
#include "platform/Platform.h"
#include "platform/SaveNames.h"
#include "platform/TextCodec.h"

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");

// The system's name of a path; false for a name no file can have (empty, or with NUL,
// which would silently cut the name short). A path too long for the plain calls, with its
// temporary file beside it, goes in its extended-length form, made from the full path.
bool NativePath(const std::u16string &path, std::wstring &native) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
    native.assign(path.begin(), path.end());
    const DWORD size = GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
    if (size == 0) return true;  // the calls will say what is wrong with it
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(native.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return true;
    full.resize(length);
    if (full.size() + savenames::kTemporaryRoom > savenames::kPlainPathLimit)
        native = savenames::ExtendedLengthPath<wchar_t>(full);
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

// A path's folder (with its separator; empty for the current folder) and its file name.
size_t NameStart(const std::wstring &path) {
    const size_t cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? 0 : cut + 1;
}

// Creates a new file beside the target, opened for writing (or as `access` says) and for
// nobody else (a later start removes only temporary files it can open alone), hidden and
// marked temporary until it is complete (and with `flags`); returns its handle (invalid on
// failure).
HANDLE CreateSibling(const std::wstring &target, std::wstring &tempName,
                     DWORD access = GENERIC_WRITE, DWORD flags = 0) {
    const size_t nameStart = NameStart(target);
    const std::wstring folder = target.substr(0, nameStart);
    const std::wstring name = target.substr(nameStart);
    uint64_t mix = GetTickCount64() ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 40);
    for (int attempt = 0; attempt < 100; ++attempt) {
        mix = mix * 6364136223846793005u + 1442695040888963407u;
        tempName = folder + savenames::TemporaryName<wchar_t>(name, mix >> 34);
        const HANDLE file =
            CreateFileW(tempName.c_str(), access, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | flags, nullptr);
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

// A file with the read-only attribute: the rename would fail on it (after the retries
// for a scanner), so the save is refused at once.
bool ReadOnly(const std::wstring &native) {
    const DWORD attributes = GetFileAttributesW(native.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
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
    if (!NativePath(path, native) || ReadOnly(native)) return false;
    std::wstring tempName;
    Handle file(CreateSibling(native, tempName));
    if (!file.Valid()) return false;
    bool ok;
    try {
        ok = write([&file](std::string_view piece) { return WriteAll(file.Get(), piece); });
    } catch (...) {  // the content could not be made (no memory): nothing is replaced
        ok = false;
    }
    // Complete: the file the rename makes of it is an ordinary one.
    FILE_BASIC_INFO plain{};
    plain.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    ok = ok && SetFileInformationByHandle(file.Get(), FileBasicInfo, &plain, sizeof plain);
    ok = ok && FlushFileBuffers(file.Get());
    ok = file.Close() && ok;
    ok = ok && ReplaceWith(tempName, native);
    if (!ok) DeleteFileW(tempName.c_str());
    return ok;
}

void RemoveStaleTemporaries(const std::u16string &path) noexcept {
    try {
        std::wstring native;
        if (!NativePath(path, native)) return;
        const size_t nameStart = NameStart(native);
        const std::wstring folder = native.substr(0, nameStart);
        const std::wstring name = native.substr(nameStart);
        WIN32_FIND_DATAW found;
        const HANDLE listing = FindFirstFileW((folder + L".*.tmp").c_str(), &found);
        if (listing == INVALID_HANDLE_VALUE) return;
        std::vector<std::wstring> stale;
        do {
            const bool plainFile = !(found.dwFileAttributes &
                                     (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
            if (plainFile && savenames::IsTemporaryNameOf<wchar_t>(found.cFileName, name))
                stale.push_back(folder + found.cFileName);
        } while (FindNextFileW(listing, &found));
        FindClose(listing);
        // Opened alone, the file goes when it is closed; a running save holds it, and then
        // the open fails.
        for (const std::wstring &temporary : stale) {
            const HANDLE file =
                CreateFileW(temporary.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        }
    } catch (...) {  // no memory for the list: the files stay for another start
    }
}

ScratchFile::ScratchFile(const std::u16string &path) noexcept
    : handle_(reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE)) {
    try {
        std::wstring native, scratch;
        if (!NativePath(path, native)) return;
        // Deleted when its last handle closes, which the system does for a killed program.
        handle_ = reinterpret_cast<intptr_t>(CreateSibling(
            native, scratch, GENERIC_READ | GENERIC_WRITE, FILE_FLAG_DELETE_ON_CLOSE));
    } catch (...) {  // no memory for the name: no file
    }
}

ScratchFile::~ScratchFile() {
    if (IsOpen()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool ScratchFile::IsOpen() const noexcept {
    return reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE;
}

bool ScratchFile::Append(std::string_view bytes) noexcept {
    while (IsOpen() && !bytes.empty()) {
        constexpr size_t kMaxWrite = 1u << 30;
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(size_), at.OffsetHigh = static_cast<DWORD>(size_ >> 32);
        DWORD put = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(handle_), bytes.data(),
                       static_cast<DWORD>(bytes.size() < kMaxWrite ? bytes.size() : kMaxWrite),
                       &put, &at) ||
            put == 0)
            return false;
        bytes.remove_prefix(put);
        size_ += put;
    }
    return IsOpen();
}

bool ScratchFile::ReadAt(uint64_t offset, char *to, size_t size) noexcept {
    while (IsOpen() && size > 0) {
        constexpr size_t kMaxRead = 1u << 30;
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset), at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), to,
                      static_cast<DWORD>(size < kMaxRead ? size : kMaxRead), &got, &at) ||
            got == 0)
            return false;
        to += got, size -= got, offset += got;
    }
    return IsOpen();
}

void ScratchFile::Release(uint64_t, uint64_t) noexcept {
    // A file deleted on close gives its room back then; making it sparse is not worth a call.
}

bool FileExists(const std::u16string &path) noexcept {
    std::wstring native;
    if (!NativePath(path, native)) return false;
    const DWORD attributes = GetFileAttributesW(native.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileIsReadOnly(const std::u16string &path) noexcept {
    std::wstring native;
    return NativePath(path, native) && ReadOnly(native);
}

std::u16string PathFromSystem(std::string_view bytes) {
    return Utf8ToUtf16(bytes);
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

bool UserInterfaceIsJapanese() noexcept {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

std::string EnvironmentValue(const char *name) {
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));  // ASCII
    std::wstring value(64, L'\0');
    for (;;) {
        const DWORD got = GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                                  static_cast<DWORD>(value.size()));
        if (got == 0) return std::string();
        if (got < value.size()) {
            value.resize(got);
            return Utf16ToUtf8(std::u16string(value.begin(), value.end()));
        }
        value.resize(got);  // the size asked for, with its terminating zero
    }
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
