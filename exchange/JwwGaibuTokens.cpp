// Splitting one line of the exchange file into its tokens.
#include "exchange/JwwGaibuTokens.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>

#include "helpers/MyFunc.h"
#include "platform/Simd.h"

namespace {

// The characters that can end a token or the splitting: blank, tab, quote and "=". Every
// other code unit, half-width or not, joins the current token, so a surrogate pair stays
// together without being looked at.
constexpr uint64_t kSpecialBits =
    (uint64_t{1} << u' ') | (uint64_t{1} << u'\t') | (uint64_t{1} << u'"') | (uint64_t{1} << u'=');

inline bool IsSpecial(char16_t c) noexcept {
    return c < 64 && ((kSpecialBits >> c) & 1) != 0;
}

// One bit for each of the 16 code units from `from` that is special; bits for units at or
// beyond `length` are clear. Nothing beyond the line is read: the last block of a line is
// read as the line's last 16 units and its bits shifted into place.
unsigned SpecialMask(const char16_t *c, int from, int length) noexcept {
    constexpr int kBlock = 16;
#if CUMDIM_SSE2
    if (length >= kBlock) {
        const int at = from + kBlock <= length ? from : length - kBlock;
        const __m128i blank = _mm_set1_epi16(u' ');
        const __m128i tab = _mm_set1_epi16(u'\t');
        const __m128i quote = _mm_set1_epi16(u'"');
        const __m128i equals = _mm_set1_epi16(u'=');
        auto hits = [&](const __m128i v) {
            return _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi16(v, blank), _mm_cmpeq_epi16(v, tab)),
                _mm_or_si128(_mm_cmpeq_epi16(v, quote), _mm_cmpeq_epi16(v, equals)));
        };
        const __m128i low = hits(_mm_loadu_si128(reinterpret_cast<const __m128i *>(c + at)));
        const __m128i high = hits(_mm_loadu_si128(reinterpret_cast<const __m128i *>(c + at + 8)));
        // Each hit is 0xFFFF, which packs to the byte 0xFF: one mask bit a unit.
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        return mask >> (from - at);
    }
#endif
    unsigned mask = 0;
    const int stop = length - from < kBlock ? length - from : kBlock;
    for (int k = 0; k < stop; ++k)
        if (IsSpecial(c[from + k])) mask |= 1u << k;
    return mask;
}

}  // namespace

void LineTokens::Split(std::u16string_view line) {
    // The tokens are stretches of the line: a blank or tab ends a token and is skipped; after
    // a quote (dropped) or an "=" (kept) the rest of the line, blanks and quotes included,
    // belongs to the current token. The special characters are found sixteen at a time and
    // visited in order through their bits.
    text_ = line;
    const int length = static_cast<int>(line.size());
    const char16_t *const c = line.data();
    int index = 0;
    int start = 0;           // where the current token begins
    bool restJoins = false;  // an "=" was seen: the rest of the line is the last token
    for (int from = 0; from < length && !restJoins; from += 16) {
        for (unsigned mask = SpecialMask(c, from, length); mask != 0; mask &= mask - 1) {
            const int i = from + std::countr_zero(mask);
            const char16_t special = c[i];
            if (special == u'"') {
                // The part before joins the rest of the line: the one case that needs a copy.
                chars_.assign(line.substr(0, static_cast<size_t>(i)));
                chars_.append(line.substr(static_cast<size_t>(i) + 1));
                text_ = chars_;
                starts_[index] = start;
                ends_[index] = length - 1;
                count_ = index + 1;
                return;
            }
            if (special == u'=') {
                restJoins = true;
                break;
            }
            // A blank or a tab: a token that holds anything ends here.
            if (i > start) {
                starts_[index] = start;
                ends_[index] = i;
                if (++index == kMaxTokens) {  // no room for a further token: the rest is dropped
                    count_ = kMaxTokens;
                    return;
                }
            }
            start = i + 1;
        }
    }
    starts_[index] = start;
    ends_[index] = length;
    count_ = index + 1;
}

double LineTokens::Real(int k) const noexcept {
    return StrToFloatSafe(Token(k));
}

int LineTokens::Int(int k) const noexcept {
    return StrToIntSafe(Token(k));
}

namespace {

// Lines longer than this go the usual way: the common records are far shorter.
constexpr size_t kMostAsciiBytes = 64;

// For the bytes [from, from + 16) of a line at least 16 long: one bit a byte for blanks and
// tabs in `separators`, and for quotes, "=" and bytes from 0x80 in `barred`. Nothing beyond
// the line is read: the last block is read as the line's last 16 bytes, shifted into place.
void ByteMasks(const char *c, size_t from, size_t length, uint64_t &separators,
               uint64_t &barred) noexcept {
    constexpr size_t kBlock = 16;
#if CUMDIM_SSE2
    const size_t at = from + kBlock <= length ? from : length - kBlock;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + at));
    const auto sep = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')))));
    const auto bar = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('='))),
        v)));  // the high bit of each byte
    separators |= static_cast<uint64_t>(sep >> (from - at)) << from;
    barred |= static_cast<uint64_t>(bar >> (from - at)) << from;
#else
    for (size_t k = from; k < from + kBlock && k < length; ++k) {
        const auto b = static_cast<unsigned char>(c[k]);
        if (b == ' ' || b == '\t') separators |= uint64_t{1} << k;
        if (b >= 0x80 || b == '"' || b == '=') barred |= uint64_t{1} << k;
    }
#endif
}

}  // namespace

bool AsciiTokens::Split(std::string_view line) noexcept {
    const size_t n = line.size();
    if (n < kWindow || n > kMostAsciiBytes) return false;
    uint64_t separators = 0, barred = 0;
    for (size_t from = 0; from < n; from += kWindow)
        ByteMasks(line.data(), from, n, separators, barred);
    // Of the bytes barred, quotes may stay: a text's line holds one or more.
    for (uint64_t b = barred; b != 0; b &= b - 1)
        if (line[static_cast<size_t>(std::countr_zero(b))] != '"') return false;
    const uint64_t quotes = barred;
    // The tokens are split up to a first quote; what follows it is one token as it is. A quote
    // within a token would join two stretches of the line, and is left to the units.
    const size_t split = quotes != 0 ? static_cast<size_t>(std::countr_zero(quotes)) : n;
    if (split < n && (split == 0 || ((separators >> (split - 1)) & 1) == 0)) return false;
    // A blank or tab last would end the line with one more, empty token.
    if (split == n && (separators >> (n - 1)) != 0) return false;
    const uint64_t inPart = split == 64 ? ~uint64_t{0} : (uint64_t{1} << split) - 1;
    const uint64_t inToken = ~separators & inPart;
    uint64_t starts = inToken & ~(inToken << 1);
    uint64_t ends = inToken & ~(inToken >> 1);  // each token's last byte
    line_ = line;
    count_ = 0;
    for (; starts != 0; starts &= starts - 1, ends &= ends - 1, ++count_) {
        starts_[count_] = static_cast<uint8_t>(std::countr_zero(starts));
        ends_[count_] = static_cast<uint8_t>(std::countr_zero(ends) + 1);
    }
    if (split < n) {
        starts_[count_] = static_cast<uint8_t>(split + 1);
        ends_[count_++] = static_cast<uint8_t>(n);
    }
    return true;
}

double AsciiTokens::Real(int k) const noexcept {
    if (k < 0 || k >= count_) return 0;
    const size_t n = line_.size();
    const size_t from = starts_[k];
    if (from == n) return AsciiToFloatSafe(Bytes(k));  // the empty text after a last quote
    // The token's first 16 bytes; near the end of the line, the line's last 16 shifted.
    const size_t at = std::min(from, n - kWindow);
    uint64_t lo, hi;
    std::memcpy(&lo, line_.data() + at, sizeof lo);
    std::memcpy(&hi, line_.data() + at + 8, sizeof hi);
    const size_t shift = 8 * (from - at);
    if (shift >= 64) {
        lo = hi >> (shift - 64);
        hi = 0;
    } else if (shift > 0) {
        lo = (lo >> shift) | (hi << (64 - shift));
        hi >>= shift;
    }
    return AsciiToFloatSafe(Bytes(k), lo, hi);
}

int AsciiTokens::Int(int k) const noexcept {
    char16_t units[kMostAsciiBytes];
    const std::string_view bytes = Bytes(k);
    for (size_t i = 0; i < bytes.size(); ++i) units[i] = static_cast<char16_t>(bytes[i]);
    return StrToIntSafe(std::u16string_view(units, bytes.size()));
}

std::u16string AsciiTokens::Token(int k) const {
    const std::string_view bytes = Bytes(k);
    return std::u16string(bytes.begin(), bytes.end());
}
