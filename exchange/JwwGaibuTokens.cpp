// Splitting one line of the exchange file into its tokens.
#include "JwwGaibuTokens.h"

#include "MyFunc.h"

namespace {

// The half-width test of the helpers (U+0020..U+007E, U+FF61..U+FF9F), on one code unit,
// so the loop below pays no call per character.
inline bool IsHalfWidthUnit(char16_t c) noexcept {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
}

}  // namespace

void LineTokens::Split(std::u16string_view line) {
    chars_.clear();
    int index = 0;
    int start = 0;  // where the current token begins in chars_
    const size_t length = line.size();
    size_t i = 0;
    while (i < length) {
        const char16_t c = line[i];
        if (c == u'\t' || IsHalfWidthUnit(c)) {
            if (c == u'"') {
                ++i;  // the quote is dropped; the rest of the line is this token
                break;
            }
            if (c == u'=') {
                ++i;  // the "=" is kept, and the rest of the line joins it
                chars_.push_back(c);
                break;
            }
            if (c == u' ' || c == u'\t') {
                const int end = static_cast<int>(chars_.size());
                if (end > start) {
                    ends_[index] = end;
                    start = end;
                    if (++index == kMaxTokens) {
                        i = length;  // no room for a further token: the rest is dropped
                        break;
                    }
                }
                ++i;
                continue;
            }
        }
        // Everything else joins the current token: other half-width characters, full-width
        // ones and control characters. A surrogate pair goes in as two code units; neither
        // half is half-width, so taking them one at a time keeps the pair together.
        size_t j = i + 1;
        while (j < length) {
            const char16_t d = line[j];
            if (d == u'\t' || d == u' ' || d == u'"' || d == u'=') break;
            ++j;
        }
        chars_.append(line.substr(i, j - i));
        i = j;
    }
    if (index == kMaxTokens) {
        count_ = kMaxTokens;
        return;
    }
    chars_.append(line.substr(i));  // after a quote or "=": spaces and quotes included
    ends_[index] = static_cast<int>(chars_.size());
    count_ = index + 1;
}

std::u16string_view LineTokens::Token(int k) const noexcept {
    if (k < 0 || k >= count_) return {};
    const int begin = k == 0 ? 0 : ends_[k - 1];
    return std::u16string_view(chars_).substr(begin, ends_[k] - begin);
}

double LineTokens::Real(int k) const noexcept {
    return StrToFloatSafe(Token(k));
}

int LineTokens::Int(int k) const noexcept {
    return StrToIntSafe(Token(k));
}
