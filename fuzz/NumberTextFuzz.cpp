// Number text into the parsers and printers: a printed value read back prints the same
// 15-digit text, and fixed-decimal printing and rounding take any value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "helpers/MyFunc.h"
#include "platform/Platform.h"

namespace {

void CheckPrintedValueReadsBack(double x) {
    if (!std::isfinite(x)) {
        if (FloatStr(x) != u"0") PropertyFailed("a value without digits printed as non-zero");
        return;
    }
    const std::u16string printed = FloatStr(x);
    const double back = StrToFloatSafe(printed);
    if (FloatStr(back) != printed) PropertyFailed("FloatStr text reads back differently");
    // The printed value is x to 15 significant digits.
    if (x != 0 && std::fabs(back - x) > std::fabs(x) * 1e-14)
        PropertyFailed("FloatStr text is far from the value");
    if (StrToIntSafe(IntStr(static_cast<int>(std::fmod(x, 2147483648.0)))) !=
        static_cast<int>(std::fmod(x, 2147483648.0)))
        PropertyFailed("IntStr text reads back differently");
}

void CheckFixed(int decimals, int mode, double x) {
    const std::u16string fixed = FormatFixed(decimals, x);
    const std::u16string grouped = FormatNumber(decimals, x);
    if (fixed.empty() || grouped.empty()) PropertyFailed("empty fixed-decimal text");
    // The grouped text is the plain one with commas.
    std::u16string stripped;
    for (char16_t c : grouped)
        if (c != u',') stripped.push_back(c);
    if (stripped != fixed) PropertyFailed("grouping changed the digits");
    const double rounded = RoundDecimals(decimals, mode, x);
    if (!std::isfinite(rounded)) PropertyFailed("rounding gave no number");
    (void)TrimTrailingZeros(fixed);
    (void)ToFullWidth(fixed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // The bytes as text: UTF-8, and as raw UTF-16 code units.
    const std::u16string text = Utf8ToUtf16(bytes);
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    for (const std::u16string &s : {text, units}) {
        const double x = StrToFloatSafe(s);
        if (!std::isfinite(x)) PropertyFailed("StrToFloatSafe gave no number");
        CheckPrintedValueReadsBack(x);
        (void)StrToIntSafe(s);
        CheckFixed(static_cast<int>(size % 23) - 2, static_cast<int>(size % 3), x);
    }

    // The first eight bytes as a Double's bits: every value, NaN and the infinities too.
    if (size >= 10) {
        double x;
        std::memcpy(&x, data, sizeof x);
        CheckPrintedValueReadsBack(x);
        CheckFixed(static_cast<int>(data[8]) % 23 - 2, data[9] % 3, x);
    }
    return 0;
}
