// The reading of real numbers behind StrToFloatSafe, for its tests: the exact reference that
// every fast result must equal.
#pragma once

#include <string_view>

/// StrToFloatSafe without its fast path: the grammar check, then the library's correctly
/// rounded 64-bit parse of the whole text, then the rounding to Double; 0 for malformed text
/// and for a value beyond Double's range. Slow; the reference for tests.
double StrToFloatReference(std::u16string_view s) noexcept;
