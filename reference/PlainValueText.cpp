// The value text composed plainly from the public helpers, step by step.
#include <cmath>

#include "helpers/MyFunc.h"
#include "reference/PlainSteps.h"

std::u16string PlainDimValue(std::u16string_view prefix, std::u16string_view suffix, double value,
                             int decimals, int roundMode, int zeroDisplay, int unitIndex,
                             bool commas, bool addUnit, bool fullWidth) {
    // A NaN or infinite length is written as if it were 0.
    if (!std::isfinite(value)) value = 0;
    const bool metres = unitIndex == 1;
    // Unit index 1 divides the millimetre value by 1000 before rounding, so 1500 is rounded as 1.5
    // and takes the "ｍ" unit below.
    const double r = RoundDecimals(decimals, roundMode, metres ? value / 1000 : value);
    std::u16string number = commas ? FormatNumber(decimals, r) : FormatFixed(decimals, r);
    // Only zeroDisplay 0 trims the rounded number; LiteralAssignTextRows uses this form to compare
    // against "0".
    if (zeroDisplay == 0) number = TrimTrailingZeros(number);
    if (fullWidth) number = ToFullWidth(number);
    std::u16string text(prefix);
    text += number;
    if (addUnit) text += metres ? u"ｍ" : u"mm";
    return text + std::u16string(suffix);
}
