// How the command buffer keeps its lines as bytes, and how those bytes become the saved
// file in each encoding. The lines are kept as UTF-8 in which a lone surrogate is written
// as the three bytes its code unit would take, so every UTF-16 line comes back unchanged;
// the saved file never contains such a sequence.
#pragma once

#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "platform/TextCodec.h"

/// Room a line takes as kept bytes with its CR LF, at most.
inline size_t KeptLineBound(std::u16string_view line) noexcept {
    return 3 * line.size() + 2;
}
/// Writes the line as kept bytes followed by CR LF at out, which has room for
/// KeptLineBound(line) bytes, and returns the end. Control characters (below U+0020 and
/// U+007F) become spaces: a break inside a text would cut the host's line in two, and NUL
/// or the end-of-file mark could end the host's reading early. So the kept bytes contain
/// CR and LF only at line ends.
char *WriteKeptLine(std::u16string_view line, char *out) noexcept;

/// The UTF-16 text of kept bytes (whole characters, no line end).
std::u16string KeptToUtf16(std::string_view kept);

/// Turns kept bytes, fed in pieces cut anywhere, into file content in one encoding: a
/// byte-order mark first for Utf8 and UTF-16, none for Ansi (code page 932, "?" for what it
/// cannot hold); a lone surrogate is U+FFFD in UTF-8, as a single line saved from UTF-16.
class KeptBytesEncoder {
public:
    KeptBytesEncoder(TextEncoding encoding, const PiecePut &put) noexcept
        : encoding_(encoding), put_(put) {}
    /// The byte-order mark, where the encoding has one.
    bool Start();
    /// The next piece; false when `put` failed.
    bool Feed(std::string_view kept);
    /// After the last piece (which ends with a whole line, so nothing is held back).
    bool Finish() const { return carry_.empty(); }

private:
    bool FeedWhole(std::string_view kept);

    TextEncoding encoding_;
    const PiecePut &put_;
    std::string carry_;    // the start of a character cut off by the end of the last piece
    std::string out_;      // the encoded piece
    std::u16string text_;  // a piece as UTF-16, for the encodings that need it
    Cp932Converter converter_;
};
