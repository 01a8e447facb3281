// The dimension value text: one length printed by the dialog's unit, precision,
// rounding, separators, zero display, full width, unit name, prefix and suffix.
#pragma once

#include <string>
#include <string_view>

/// The value text of a length in drawing millimetres (not negative; a non-finite value
/// counts as 0). decimals 0..8; roundMode 0 truncate, 1 up, 2 half up; zeroDisplay 0
/// drops zeros after the point, 1 keeps them; unitIndex 0 millimetres, 1 metres.
/// The prefix, the unit name ("mm" or "ｍ") and the suffix are never made full width.
std::u16string FormatDimValue(std::u16string_view prefix, std::u16string_view suffix, double value,
                              int decimals, int roundMode, int zeroDisplay, int unitIndex,
                              bool commas, bool addUnit, bool fullWidth);

/// Whether the plain value text (no prefix, suffix, unit name, separators or full width,
/// zeros after the point dropped) of a length is "0": the value that writes no text.
bool DimValueIsZero(double value, int decimals, int roundMode, int unitIndex) noexcept;

/// DimValueIsZero and FormatDimValue in one pass, the number rounded once: false (text
/// left as it was) when the value is zero, else true with the value text in text.
bool FormatDimValueUnlessZero(std::u16string &text, std::u16string_view prefix,
                              std::u16string_view suffix, double value, int decimals, int roundMode,
                              int zeroDisplay, int unitIndex, bool commas, bool addUnit,
                              bool fullWidth);
