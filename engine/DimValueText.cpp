// The dimension value text.
#include "engine/DimValueText.h"

#include <cmath>

#include "helpers/MyFunc.h"
#include "helpers/NumberText.h"

namespace {

// What TrimTrailingZeros leaves of a fixed-notation number: zeros after the last significant
// decimal go, and the point with them when no decimal is left.
char *DropZerosAfterPoint(char *begin, char *end) noexcept {
    const char *point = begin;
    while (point != end && *point != '.') ++point;
    if (point == end) return end;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    return end;
}

// The number of the value text, before any full-width conversion, as ASCII; returns the end.
char *WriteDimNumber(char *out, double value, int decimals, int roundMode, int zeroDisplay,
                     int unitIndex, bool commas) noexcept {
    // An infinite or undefined length has no printable value; as 0 it also fails the
    // zero test, so the run writes no text for it.
    if (!std::isfinite(value)) value = 0;
    const double v = unitIndex == 1 ? value / 1000 : value;
    const double r = RoundDecimals(decimals, roundMode, v);
    char *end = WriteFixed(out, decimals, r, commas);
    // Trailing zeros go before the full-width conversion, which would hide them.
    if (zeroDisplay == 0) end = DropZerosAfterPoint(out, end);
    return end;
}

}  // namespace

std::u16string FormatDimValue(std::u16string_view prefix, std::u16string_view suffix, double value,
                              int decimals, int roundMode, int zeroDisplay, int unitIndex,
                              bool commas, bool addUnit, bool fullWidth) {
    char number[kFixedRoom];
    const char *const begin = number;
    const char *end =
        WriteDimNumber(number, value, decimals, roundMode, zeroDisplay, unitIndex, commas);
    const bool metres = unitIndex == 1;

    std::u16string text;
    text.reserve(prefix.size() + static_cast<size_t>(end - begin) + 2 + suffix.size());
    text += prefix;
    if (fullWidth)
        text += ToFullWidth(std::u16string(begin, end));
    else
        text.append(begin, end);
    if (addUnit) text += metres ? u"ｍ" : u"mm";
    text += suffix;
    return text;
}

bool DimValueIsZero(double value, int decimals, int roundMode, int unitIndex) noexcept {
    char number[kFixedRoom];
    const char *end = WriteDimNumber(number, value, decimals, roundMode, /*zeroDisplay=*/0,
                                     unitIndex, /*commas=*/false);
    return end - number == 1 && number[0] == '0';
}
