// Byte <-> UTF-16 conversions behind the text-file routines: UTF-8, UTF-16 and code page 932.
// The code page 932 converter is the one system-specific piece (iconv here); a Windows build
// supplies its own Cp932Converter.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

/// Converts between code page 932 bytes and UTF-16. Holds conversion handles (opened when
/// first needed, so ASCII never opens them); one object serves a whole file; not for sharing
/// between threads.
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
    bool toOpened_ = false;      // an attempt to open toUtf16_ was made
    bool fromOpened_ = false;    // an attempt to open fromUtf16_ was made
};

/// Turns file content, fed in pieces of any size, into lines: the encoding from the
/// byte-order mark (else code page 932), lines ending at CR LF, LF or CR, no extra line
/// after a final break. Appends to `lines`, or hands each line to a function.
class TextLineReader {
public:
    explicit TextLineReader(std::vector<std::u16string> &lines) : lines_(&lines) {}
    /// Each line goes to `take` as soon as it is complete; the text is valid during the
    /// call only (one buffer serves every line).
    explicit TextLineReader(std::function<void(std::u16string_view)> take)
        : take_(std::move(take)) {}
    /// The next piece of the content.
    void Feed(std::string_view bytes);
    /// After the last piece: completes the last line.
    void Finish();
    /// The encoding found (valid after the first three bytes or Finish).
    TextEncoding Encoding() const { return encoding_; }

private:
    void Start(std::string_view head);
    void FeedBytes(std::string_view bytes);
    void FeedUnits(std::string_view bytes);
    void EmitBytes(std::string_view line);
    void EmitUnits();

    std::vector<std::u16string> *lines_ = nullptr;   // where lines go, or
    std::function<void(std::u16string_view)> take_;  // the function that takes them
    std::u16string line_;                            // the line handed to take_
    Cp932Converter converter_;
    TextEncoding encoding_ = TextEncoding::Ansi;
    bool started_ = false;         // the byte-order mark has been looked at
    std::string head_;             // the first bytes while fewer than three have come
    std::string partialBytes_;     // the unfinished line of a byte encoding
    std::u16string partialUnits_;  // the unfinished line of UTF-16
    std::string oddByte_;          // the first byte of a UTF-16 unit split between pieces
    bool skipLF_ = false;          // the last piece ended with CR: an LF next belongs to it
};

/// Copies the leading run of ASCII bytes (below 0x80) as UTF-16 units to out, which has room
/// for bytes.size() units; returns the length of the run.
size_t WidenAscii(std::string_view bytes, char16_t *out) noexcept;

/// The first CR or LF byte in [p, end), or end.
const char *FindLineBreak(const char *p, const char *end) noexcept;

/// An upper bound for the number of lines in file content (every CR and LF byte, plus one),
/// to reserve room before reading.
size_t LineCountBound(std::string_view bytes);

/// Splits whole file content into lines as TextLineReader does; replaces `lines`.
void DecodeTextLines(std::string_view bytes, std::vector<std::u16string> &lines,
                     TextEncoding &detected);
/// Encodes the lines as file content (byte-order mark for Utf8 and UTF-16, none for Ansi;
/// CR LF after every line) and hands it to `put` piece by piece, in order. False as soon as
/// `put` returns false.
bool EncodeTextLines(const std::vector<std::u16string> &lines, TextEncoding encoding,
                     const std::function<bool(std::string_view)> &put);
