// Byte <-> UTF-16 conversions behind the text-file routines: UTF-8, UTF-16 and code page 932.
// Code page 932 converts by tables, as Windows' ANSI conversion does, on every platform.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

/// Converts between code page 932 bytes and UTF-16 as Windows' ANSI conversion does
/// (MultiByteToWideChar and WideCharToMultiByte with flags 0). Holds nothing: any object
/// serves any text, from any thread.
class Cp932Converter {
public:
    /// Appends the decoded bytes. A lead byte that forms no character with the byte after
    /// it (or ends the bytes) becomes U+FFFD and decoding goes on with the next byte; every
    /// other byte and pair is what Windows reads (0x80 is U+0080, 0xA0 and 0xFD-0xFF are
    /// U+F8F0-U+F8F3).
    void Decode(std::string_view bytes, std::u16string &out) const;
    /// Appends the encoded text, with Windows' best-fit replacements (é is "e"). Each code
    /// unit the code page cannot hold becomes one "?", as on Windows: a lone surrogate is
    /// "?", a character beyond the BMP (a surrogate pair) "??".
    void Encode(std::u16string_view text, std::string &out) const;
};

/// Turns file content, fed in pieces of any size, into lines: the encoding from the
/// byte-order mark (else code page 932), lines ending at CR LF, LF or CR, no extra line
/// after a final break. Appends to `lines`, or hands each line to a function.
class TextLineReader {
public:
    explicit TextLineReader(std::vector<std::u16string> &lines) : lines_(&lines) {}
    /// Each line goes to `take` as soon as it is complete; the text is valid during the
    /// call only (one buffer serves every line).
    /// A line of a byte encoding goes to `takeBytes` first, as its bytes (which stand for the
    /// units of the same values where all are below 0x80): when it answers true, it took the
    /// line, and `take` does not see it.
    explicit TextLineReader(std::function<void(std::u16string_view)> take,
                            std::function<bool(std::string_view)> takeBytes = {})
        : take_(std::move(take)), takeBytes_(std::move(takeBytes)) {}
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

    std::vector<std::u16string> *lines_ = nullptr;     // where lines go, or
    std::function<void(std::u16string_view)> take_;    // the function that takes them
    std::function<bool(std::string_view)> takeBytes_;  // and the one offered their bytes first
    std::u16string line_;                              // the line handed to take_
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
