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

// The length rounded as the value text shows it, in its unit.
double RoundedValue(double value, int decimals, int roundMode, int unitIndex) noexcept {
    // An infinite or undefined length has no printable value; as 0 it also fails the
    // zero test, so the run writes no text for it.
    if (!std::isfinite(value)) value = 0;
    const double v = unitIndex == 1 ? value / 1000 : value;
    return RoundDecimals(decimals, roundMode, v);
}

// The number of the value text, before any full-width conversion, as ASCII; returns the end.
char *WriteDimNumber(char *out, double rounded, int decimals, int zeroDisplay,
                     bool commas) noexcept {
    char *end = WriteFixed(out, decimals, rounded, commas);
    // Trailing zeros go before the full-width conversion, which would hide them.
    if (zeroDisplay == 0) end = DropZerosAfterPoint(out, end);
    return end;
}

bool IsZeroNumber(const char *begin, const char *end) noexcept {
    return end - begin == 1 && begin[0] == '0';
}

// The value text around its number.
void ComposeValueText(std::u16string &text, std::u16string_view prefix, std::u16string_view suffix,
                      const char *begin, const char *end, bool metres, bool addUnit,
                      bool fullWidth) {
    text.clear();
    text.reserve(prefix.size() + static_cast<size_t>(end - begin) + 2 + suffix.size());
    text += prefix;
    if (fullWidth)
        text += ToFullWidth(std::u16string(begin, end));
    else
        text.append(begin, end);
    if (addUnit) text += metres ? u"ｍ" : u"mm";
    text += suffix;
}

}  // namespace

bool FormatDimValueUnlessZero(std::u16string &text, std::u16string_view prefix,
                              std::u16string_view suffix, double value, int decimals, int roundMode,
                              int zeroDisplay, int unitIndex, bool commas, bool addUnit,
                              bool fullWidth) {
    const double rounded = RoundedValue(value, decimals, roundMode, unitIndex);
    char number[kFixedRoom];
    const char *const begin = number;
    const char *end =
        WriteDimNumber(number, rounded, decimals, /*zeroDisplay=*/0, /*commas=*/false);
    if (IsZeroNumber(begin, end)) return false;
    // The zero test's number is the text's own unless separators or zeros are asked for.
    if (zeroDisplay != 0 || commas)
        end = WriteDimNumber(number, rounded, decimals, zeroDisplay, commas);
    ComposeValueText(text, prefix, suffix, begin, end, unitIndex == 1, addUnit, fullWidth);
    return true;
}
