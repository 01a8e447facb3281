// The dimension value text.
#include "engine/DimValueText.h"

#include <cmath>

#include "helpers/MyFunc.h"

std::u16string FormatDimValue(std::u16string_view prefix, std::u16string_view suffix, double value,
                              int decimals, int roundMode, int zeroDisplay, int unitIndex,
                              bool commas, bool addUnit, bool fullWidth) {
    // An infinite or undefined length has no printable value; as 0 it also fails the
    // zero test, so the run writes no text for it.
    if (!std::isfinite(value)) value = 0;
    const bool metres = unitIndex == 1;
    const double v = metres ? value / 1000 : value;
    const double r = RoundDecimals(decimals, roundMode, v);
    // Trailing zeros go before the full-width conversion, which would hide them.
    std::u16string number = commas ? FormatNumber(decimals, r) : FormatFixed(decimals, r);
    if (zeroDisplay == 0) number = TrimTrailingZeros(number);
    if (fullWidth) number = ToFullWidth(number);

    std::u16string text(prefix);
    text += number;
    if (addUnit) text += metres ? u"ｍ" : u"mm";
    text += suffix;
    return text;
}
