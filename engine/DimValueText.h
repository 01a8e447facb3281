// The dimension value text: one length printed by the dialog's unit, precision,
// rounding, separators, zero display, full width, unit name, prefix and suffix.
#pragma once

#include <string>
#include <string_view>

/// The value text of a length in drawing millimetres (not negative; a non-finite value
/// counts as 0), unless its plain number (no separators, zeros after the point dropped) is
/// "0": then false, text left as it was. decimals 0..8; roundMode 0 truncate, 1 up, 2 half
/// up; zeroDisplay 0 drops zeros after the point, 1 keeps them; unitIndex 0 millimetres,
/// 1 metres. The prefix, the unit name ("mm" or "ｍ") and the suffix are never made full width.
bool FormatDimValueUnlessZero(std::u16string &text, std::u16string_view prefix,
                              std::u16string_view suffix, double value, int decimals, int roundMode,
                              int zeroDisplay, int unitIndex, bool commas, bool addUnit,
                              bool fullWidth);
