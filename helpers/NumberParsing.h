// The reading of real numbers behind StrToFloatSafe, for its tests: the exact reference that
// every fast result must equal.
#pragma once

#include <string_view>

/// StrToFloatSafe without its fast path: the grammar check, then the exact 64-bit rounding of
/// the whole text (DecimalToExtended), then the rounding to Double; 0 for malformed text and
/// for a value beyond Double's range. Slower; the path for long texts and the reference.
double StrToFloatReference(std::u16string_view s) noexcept;
