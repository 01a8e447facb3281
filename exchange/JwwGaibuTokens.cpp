// Splitting one line of the exchange file into its tokens.
#include "exchange/JwwGaibuTokens.h"

#include <cstdint>
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#include <emmintrin.h>
#endif

#include "helpers/MyFunc.h"

namespace {

// The characters that can end a token or the splitting: blank, tab, quote and "=". Every
// other code unit, half-width or not, joins the current token, so a surrogate pair stays
// together without being looked at.
constexpr uint64_t kSpecialBits =
    (uint64_t{1} << u' ') | (uint64_t{1} << u'\t') | (uint64_t{1} << u'"') | (uint64_t{1} << u'=');

inline bool IsSpecial(char16_t c) noexcept {
    return c < 64 && ((kSpecialBits >> c) & 1) != 0;
}

// Where the first special character at or after i stands, or length. Eight code units at a
// time where the processor can: most of a line is token characters.
int NextSpecial(const char16_t *c, int i, int length) noexcept {
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
    const __m128i blank = _mm_set1_epi16(u' ');
    const __m128i tab = _mm_set1_epi16(u'\t');
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i equals = _mm_set1_epi16(u'=');
    for (; i + 8 <= length; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, blank), _mm_cmpeq_epi16(v, tab)),
                         _mm_or_si128(_mm_cmpeq_epi16(v, quote), _mm_cmpeq_epi16(v, equals)));
        const int mask = _mm_movemask_epi8(hit);  // two bits a code unit
        if (mask != 0) return i + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
    }
#endif
    while (i < length && !IsSpecial(c[i])) ++i;
    return i;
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
    for (int i = NextSpecial(c, 0, length); i < length; i = NextSpecial(c, i, length)) {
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
