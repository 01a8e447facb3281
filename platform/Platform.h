// Everything that talks to the operating system: text files with their encodings,
// file tests, the executable's path, the keyboard and the standard streams. Each system has
// its own half (posix/, win32/), chosen by the build.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Encoding of a text file. Ansi is code page 932 (Shift_JIS with the Windows extensions).
enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// A file's name is found whatever its letter case, as on Windows: on POSIX systems, when no
// file has the exact name, one whose name differs only in ASCII letter case stands for it.
//
// The readers below report every failure of the file by returning false. The one exception
// they let through is std::bad_alloc, when memory runs out (their own or `take`'s), so that
// the caller can tell that apart from a file that cannot be read.

/// Loads a whole file as lines: encoding from the byte-order mark, else code page 932;
/// lines end at CR LF, LF or CR, and a final line break makes no extra empty line.
/// Undecodable bytes become U+FFFD. False (and no lines) when the file cannot be read.
bool LoadTextLines(const std::u16string &path, std::vector<std::u16string> *lines,
                   TextEncoding *detected);
/// Reads a file's bytes in pieces of up to a megabyte, handing each to `take` in order.
/// False when the file (not a folder) cannot be opened or read.
bool ReadFilePieces(const std::u16string &path, const std::function<void(std::string_view)> &take);
/// ReadFilePieces for a file that exists (FileExists) only: a pipe or a device is not read.
bool ReadExistingFile(const std::u16string &path,
                      const std::function<void(std::string_view)> &take);
/// A way to read a file as ReadFilePieces does; the readers of the exchange and settings
/// files take one, so that a test can hand in bytes held in memory.
using FileReader = std::function<bool(const std::u16string &path,
                                      const std::function<void(std::string_view)> &take)>;
/// Reads a text file as LoadTextLines does, but hands each line to `take` in file order as
/// soon as it is decoded instead of keeping the list: the text is valid during the call only.
/// False when the file cannot be read; lines handed before a read error stay handed. Each
/// line of a byte encoding is offered to `takeBytes` first, as TextLineReader does.
bool ForEachTextLine(const std::u16string &path,
                     const std::function<void(std::u16string_view)> &take, TextEncoding *detected,
                     const FileReader &read = ReadFilePieces,
                     const std::function<bool(std::string_view)> &takeBytes = {});
/// A hint that the buffer at data, of the given size, is about to be filled: the system may
/// back it with large pages, which takes far fewer page faults. No effect where unsupported.
void PreferLargePages(const void *data, size_t bytes) noexcept;
/// Takes the next piece of a file's content; false stops the writing and fails the save.
using PiecePut = std::function<bool(std::string_view piece)>;
/// Produces a file's content by handing it to `put` piece by piece, in order; false when the
/// content could not be produced (or `put` failed).
using ContentWriter = std::function<bool(const PiecePut &put)>;
/// Writes the content that `write` produces into a temporary file beside `path`, flushes it
/// to the disk and renames it over `path`, so `path` never holds a partial file. False on
/// any failure, after removing the temporary file; `path` is then as it was. A read-only
/// `path` is refused before anything is written.
bool SaveFilePieces(const std::u16string &path, const ContentWriter &write) noexcept;
/// Removes the temporary files that saves of `path` left beside it when they were stopped
/// (the program killed, its console closed): only names of the form a save gives them, only
/// files that no running save holds, and on POSIX systems only the user's own regular files.
/// Nothing is reported; what cannot be removed stays.
void RemoveStaleTemporaries(const std::u16string &path) noexcept;
/// A file for the program's own passing data, made beside `path` and gone when it is closed
/// or the program ends, however it ends: bytes are appended, then read back from any place.
/// Its name is a save's temporary name, so that a later start removes it in the rare case
/// that the system left it. Check IsOpen: a folder that takes no new file gives none.
class ScratchFile {
public:
    explicit ScratchFile(const std::u16string &path) noexcept;
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    bool IsOpen() const noexcept;
    /// False when the bytes could not all be written (the disk is full).
    bool Append(std::string_view bytes) noexcept;
    /// Reads `size` bytes from `offset` into `to`; false when they cannot all be read.
    bool ReadAt(uint64_t offset, char *to, size_t size) noexcept;
    /// The bytes from `offset` are not read again: where the system can, their room is given
    /// back now, so that the pages a later write takes are ones just used. They read as
    /// zeros or as they were after.
    void Release(uint64_t offset, uint64_t size) noexcept;
    uint64_t Size() const noexcept { return size_; }

private:
    intptr_t handle_;  // a descriptor or a HANDLE
    uint64_t size_ = 0;
};
/// A way to save a file as SaveFilePieces does; the callers of a save take one, so that a
/// test can hand in a save that fails.
using TextFileSaver = std::function<bool(const std::u16string &path, const ContentWriter &write)>;
/// Writes the lines with CR LF after each through `save`: Utf8 gets a byte-order mark, Ansi
/// none (characters code page 932 cannot hold become "?"). False when the save failed.
bool SaveTextLines(const std::u16string &path, const std::vector<std::u16string> &lines,
                   TextEncoding encoding, const TextFileSaver &save = SaveFilePieces) noexcept;

/// Whether a file (not a folder) exists, following symbolic links.
bool FileExists(const std::u16string &path) noexcept;
/// Whether a file exists that may not be written: Windows' read-only attribute, or on POSIX
/// systems no write permission for anyone. A save never replaces such a file.
bool FileIsReadOnly(const std::u16string &path) noexcept;
/// Deletes a file; false when it could not.
bool RemoveFile(const std::u16string &path) noexcept;
/// Full path of the running executable; empty when unknown.
std::u16string ExecutablePath() noexcept;
/// Whether the user's interface language is Japanese: on Windows the user's UI language; on
/// POSIX the first set of LC_ALL, LC_MESSAGES and LANG begins with "ja".
bool UserInterfaceIsJapanese() noexcept;
/// The environment variable `name` as UTF-8; empty when it is not set.
std::string EnvironmentValue(const char *name);
/// The path separator of this system.
char16_t PathSeparator() noexcept;
/// Whether the Esc key is held down at this moment (the system's asynchronous key state);
/// false where the system cannot tell.
bool EscapeKeyDown() noexcept;

/// A function found in a loadable module; cast to its real type before calling.
using ModuleFunction = void (*)();
/// Loads the module file at `path` (kept loaded until the program ends) and finds its
/// function `name`; null when either fails, with the system's reason in `error`.
ModuleFunction LoadModuleFunction(const std::u16string &path, const char *name,
                                  std::string *error) noexcept;
/// File name of the loadable module `base` on this system ("lib" base ".so" here).
std::u16string ModuleFileName(std::u16string_view base);

/// The program's two standard output streams.
enum class StandardStream { Output, Error };
/// Writes UTF-8 text to a standard stream so that its reader sees the characters: on Windows
/// a console gets UTF-16 and a file or pipe code page 932 with CR LF line ends; elsewhere the
/// bytes go out unchanged. False when the stream cannot be written.
bool WriteStandardText(StandardStream stream, std::string_view utf8) noexcept;
/// Writes bytes to a standard stream exactly as they are: no conversion, no line-end change.
bool WriteStandardBytes(StandardStream stream, std::string_view bytes) noexcept;

/// A path as the system hands it over in bytes (a POSIX argument or link) as UTF-16: bytes
/// that are not UTF-8 become U+DC80 to U+DCFF, which the file calls turn back into the same
/// bytes, so that a folder with such a name is found. On Windows, Utf8ToUtf16.
std::u16string PathFromSystem(std::string_view bytes);
/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);
/// UTF-8 to UTF-16; invalid bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
