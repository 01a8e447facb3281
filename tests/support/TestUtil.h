// Small utilities shared by every test binary: readable traces of UTF-16 texts, a
// temporary folder that cleans up after itself, raw file bytes, the command buffer as
// text and failing saves on demand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

class TJGdata;

/// UTF-8 copy of a UTF-16 text, for SCOPED_TRACE and failure messages.
std::string U8(std::u16string_view s);
/// UTF-16 copy of a UTF-8 text.
std::u16string U16(std::string_view s);

/// A new, empty, uniquely named folder under the system's temporary folder, removed with
/// everything in it when the object ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    /// The folder, without a trailing separator.
    const std::string &Path() const { return path_; }
    /// The path of `name` inside the folder.
    std::string File(std::string_view name) const;
    /// The same as UTF-16, as the product's routines take it.
    std::u16string File16(std::string_view name) const;

private:
    std::string path_;
};

/// The whole content of a file; empty when it cannot be read.
std::string ReadBytes(const std::string &path);
/// Replaces the file's content; false when it cannot be written.
bool WriteBytes(const std::string &path, std::string_view bytes);
/// The names in a folder, sorted; empty when it cannot be listed. Shows that a failed save
/// leaves no temporary file behind.
std::vector<std::string> Entries(const std::string &folder);

/// How many cases a long check takes: the number in the environment variable `name` when it
/// is a positive number (for a thorough run), else `byDefault`.
long CheckCountFromEnvironment(const char *name, long byDefault);
/// The Double with these bits.
double DoubleFromBits(uint64_t bits);

/// An exchange file (UTF-8 with its mark) whose selection holds `groups` times a line, a
/// polyline block of two lines, a circle, an arc, a point, a text and a dimension, each
/// group further along the axis: enough of each kind to fill many stores' blocks.
std::string ManyEntityExchangeFile(int groups);

/// The lines in the command buffer, as UTF-8 for readable failures.
std::vector<std::string> BufferLines(const TJGdata &jg);

/// A save that fails without touching any file: what the callers of a save do then.
bool FailingSave(const std::u16string &path, const ContentWriter &write);

/// Path of a UTF-8 file name, for std::filesystem and the file streams (which on Windows
/// would read a plain string in the ANSI code page).
std::filesystem::path FsPath(const std::string &utf8);
/// UTF-8 name of a path.
std::string Utf8Of(const std::filesystem::path &path);

/// A limit on the size of any file this process writes while it lives, as a full disk would
/// impose it: a write past it fails (EFBIG) instead of raising SIGXFSZ. POSIX systems only.
class FileSizeLimit {
public:
    /// Whether this system has such a limit (where not, the object does nothing).
    static bool Supported();
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long oldCurrent_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

/// What a folder saw happen to its entries, as another program watching it would: the
/// system's change notifications (inotify, ReadDirectoryChangesW), read after the fact.
/// Shows that a save replaces its target in one step and never leaves it missing.
class FolderWatch {
public:
    enum class Change { Added, Removed, RenamedFrom, RenamedTo, Modified };
    struct Event {
        Change change;
        std::string name;  ///< the entry's name inside the folder, UTF-8
    };
    /// Starts watching `folder`; every change from now on is kept.
    explicit FolderWatch(const std::string &folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;
    /// Whether the watch could be set up (Events is empty when not).
    bool Watching() const;
    /// The changes seen since the start, in order. Ends the watch.
    std::vector<Event> Events();

private:
    struct System;
    System *system_;
    std::string folder_;
};
