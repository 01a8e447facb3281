// Small utilities shared by every test binary: readable traces of UTF-16 texts, a
// temporary folder that cleans up after itself, and raw file bytes.
#pragma once

#include <string>
#include <string_view>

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
