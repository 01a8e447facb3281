// Splitting one line of the exchange file into its tokens.
#include "JwwGaibuTokens.h"

#include <cstdint>

#include "MyFunc.h"

namespace {

// The characters that can end a token or the splitting: blank, tab, quote and "=". Every
// other code unit, half-width or not, joins the current token, so a surrogate pair stays
// together without being looked at.
constexpr uint64_t kSpecialBits =
    (uint64_t{1} << u' ') | (uint64_t{1} << u'\t') | (uint64_t{1} << u'"') | (uint64_t{1} << u'=');

inline bool IsSpecial(char16_t c) noexcept {
    return c < 64 && ((kSpecialBits >> c) & 1) != 0;
}

}  // namespace

void LineTokens::Split(std::u16string_view line) {
    // The tokens are stretches of one copy of the line: a blank or tab ends a token and is
    // skipped; after a quote (dropped) or an "=" (kept) the rest of the line, blanks and
    // quotes included, belongs to the current token.
    chars_.assign(line);
    const int length = static_cast<int>(chars_.size());
    const char16_t *const c = chars_.data();
    int index = 0;
    int start = 0;  // where the current token begins
    int i = 0;
    while (i < length) {
        if (!IsSpecial(c[i])) {
            ++i;
            continue;
        }
        const char16_t special = c[i];
        if (special == u'"') {
            chars_.erase(static_cast<size_t>(i), 1);  // the part before joins the rest
            starts_[index] = start;
            ends_[index] = length - 1;
            count_ = index + 1;
            return;
        }
        if (special == u'=') break;
        // A blank or a tab: a token that holds anything ends here.
        if (i > start) {
            starts_[index] = start;
            ends_[index] = i;
            if (++index == kMaxTokens) {  // no room for a further token: the rest is dropped
                count_ = kMaxTokens;
                return;
            }
        }
        start = ++i;
    }
    starts_[index] = start;
    ends_[index] = length;
    count_ = index + 1;
}

std::u16string_view LineTokens::Token(int k) const noexcept {
    if (k < 0 || k >= count_) return {};
    return std::u16string_view(chars_).substr(static_cast<size_t>(starts_[k]),
                                              static_cast<size_t>(ends_[k] - starts_[k]));
}

double LineTokens::Real(int k) const noexcept {
    return StrToFloatSafe(Token(k));
}

int LineTokens::Int(int k) const noexcept {
    return StrToIntSafe(Token(k));
}
