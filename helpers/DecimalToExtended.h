// Reading a decimal number into the 80-bit extended type exactly, with integer arithmetic
// only: the same bits whatever the C library, the locale or the x87 precision setting.
#pragma once

#include <string_view>

#include "helpers/Extended.h"

/// The magnitude of the decimal number `intDigits.fracDigits` x 10^exponent rounded to the
/// nearest Extended (64-bit significand), ties to even. The digit texts hold '0' to '9' only
/// (either may be empty); `exponentText` is an optional sign and digits, empty for none.
/// Only values a Double can come from are worked out: 10^309 and above give infinity, below
/// 10^-325 give 0 (both round to the same Double through any nearer Extended).
Extended DecimalToExtended(std::u16string_view intDigits, std::u16string_view fracDigits,
                           std::u16string_view exponentText) noexcept;
