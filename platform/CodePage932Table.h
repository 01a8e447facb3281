// Code page 932 as Windows converts it (MultiByteToWideChar and WideCharToMultiByte with
// flags 0, the system's ANSI conversion), as tables: the same on every platform, no system
// call. The tables are generated from a dump of the system's conversions.
#pragma once

#include <cstdint>

namespace cp932 {

/// The trail bytes of one lead byte: entries offset .. offset + count - 1 of kDoubleByte
/// hold the characters of trail bytes first .. first + count - 1.
struct Cp932LeadRow {
    uint16_t offset;
    uint8_t first;
    uint8_t count;
};

/// The character of each byte alone; 0 for a lead byte.
extern const char16_t kSingleByte[256];
/// One row per byte; count 0 for a byte that leads no character.
extern const Cp932LeadRow kLeadRows[256];
/// The characters of the double-byte sequences, row after row; 0 for a sequence that is
/// no character.
extern const char16_t kDoubleByte[];
/// Per block of 64 code units: where its entries start in kEncodeBlocks.
extern const uint16_t kEncodeIndex[1024];
/// Per code unit: the byte (below 0x100) or lead << 8 | trail; 0 where Windows writes "?".
extern const uint16_t kEncodeBlocks[];

/// The character of a lead byte and the byte after it; 0 when the two are no character.
inline char16_t DecodePair(unsigned char lead, unsigned char trail) noexcept {
    const Cp932LeadRow row = kLeadRows[lead];
    const unsigned i = static_cast<unsigned>(trail) - row.first;
    return i < row.count ? kDoubleByte[row.offset + i] : char16_t{0};
}

/// The bytes of a code unit: the byte (below 0x100) or lead << 8 | trail; 0 where Windows
/// writes its default character "?" (a surrogate among them).
inline uint16_t EncodeUnit(char16_t unit) noexcept {
    return kEncodeBlocks[kEncodeIndex[unit >> 6] + (unit & 63u)];
}

}  // namespace cp932
