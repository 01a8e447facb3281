// Splitting one line of the exchange file into its tokens: token 0 is the key, a quote or
// an "=" makes the rest of the line one token. The tokens are views into the line, which
// must outlive them (a line with a quote is copied first, as the quote is dropped).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LineTokens {
public:
    /// Room for this many tokens; the characters of any later token are dropped.
    static constexpr int kMaxTokens = 400;

    /// Tokenizes `line`, replacing what the previous call left. The tokens may point into
    /// `line`: they are valid while it is.
    void Split(std::u16string_view line);

    /// The token count n: index of the last token plus one, a last empty token included.
    int Count() const noexcept { return count_; }
    /// Token k; empty when k is outside 0 .. Count() - 1.
    std::u16string_view Token(int k) const noexcept {
        if (k < 0 || k >= count_ || k >= kMaxTokens) return {};
        return text_.substr(static_cast<size_t>(starts_[k]),
                            static_cast<size_t>(ends_[k] - starts_[k]));
    }
    std::u16string_view Key() const noexcept { return Token(0); }
    /// A line of nothing but separators: one empty token.
    bool IsBlank() const noexcept { return count_ == 1 && ends_[0] == starts_[0]; }

    /// Token k read by StrToFloatSafe; 0 for a missing or malformed token.
    double Real(int k) const noexcept;
    /// Token k read by StrToIntSafe; 0 for a missing or malformed token.
    int Int(int k) const noexcept;

private:
    std::u16string_view text_;  // the line, or chars_ when the line held a quote
    std::u16string chars_;      // a copy of a line with a quote, without the quote
    int starts_[kMaxTokens];    // where token k begins in text_
    int ends_[kMaxTokens];      // where it ends
    int count_ = 0;
};

/// The tokens of a line found in its bytes, as LineTokens finds them in its units, for a line
/// of 16 to 64 ASCII bytes without "=" or a blank or tab last, or with a quote after a blank or
/// tab and neither before it (the quote dropped, what follows it the last token), where the two
/// agree token for token and number for number. Split answers false for any other line.
class AsciiTokens {
public:
    bool Split(std::string_view line) noexcept;
    int Count() const noexcept { return count_; }
    std::string_view Bytes(int k) const noexcept {
        if (k < 0 || k >= count_) return {};
        return line_.substr(starts_[k], static_cast<size_t>(ends_[k] - starts_[k]));
    }
    std::string_view Key() const noexcept { return Bytes(0); }
    /// As LineTokens::Real, Int and Token.
    double Real(int k) const noexcept;
    int Int(int k) const noexcept;
    std::u16string Token(int k) const;

private:
    static constexpr size_t kWindow = 16;
    static constexpr int kMostTokens = 32;  // a line of 64 bytes holds at most 32
    std::string_view line_;
    uint8_t starts_[kMostTokens] = {};
    uint8_t ends_[kMostTokens] = {};
    int count_ = 0;
};
