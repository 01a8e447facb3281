// Byte <-> UTF-16 conversions behind the text-file routines: UTF-8, UTF-16 and code page 932.
// The code page 932 converter is the one system-specific piece (iconv here); a Windows build
// supplies its own Cp932Converter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform.h"

/// Converts between code page 932 bytes and UTF-16. Holds conversion handles, so one object
/// serves a whole file; not for sharing between threads.
class Cp932Converter {
public:
    Cp932Converter() noexcept;
    ~Cp932Converter();
    Cp932Converter(const Cp932Converter &) = delete;
    Cp932Converter &operator=(const Cp932Converter &) = delete;

    /// Appends the decoded bytes. The single byte 0x80 becomes U+0080 (as on Windows); any
    /// other undecodable byte becomes U+FFFD and decoding goes on with the next byte.
    void Decode(std::string_view bytes, std::u16string &out);
    /// Appends the encoded text. Each character the code page cannot hold (a lone surrogate
    /// too) becomes one "?".
    void Encode(std::u16string_view text, std::string &out);

private:
    void DecodeRun(std::string_view bytes, std::u16string &out);
    void EncodeRun(std::u16string_view text, std::string &out);

    void *toUtf16_ = nullptr;    // conversion handle, code page 932 to UTF-16LE
    void *fromUtf16_ = nullptr;  // conversion handle, UTF-16LE to code page 932
};

/// Splits file content into lines (CR LF, LF or CR; no extra line after a final break),
/// choosing the encoding by the byte-order mark, else code page 932.
void DecodeTextLines(std::string_view bytes, std::vector<std::u16string> &lines,
                     TextEncoding &detected);
/// The file content for the lines: byte-order mark where the encoding has one in our files,
/// CR LF after every line.
std::string EncodeTextLines(const std::vector<std::u16string> &lines, TextEncoding encoding);
