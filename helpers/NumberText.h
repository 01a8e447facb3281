// Number printing into a caller's buffer, without a heap string: the forms behind FloatStr,
// IntStr and FormatFixed / FormatNumber, for the writers of many command lines. Each writes
// the same characters as its text-returning routine (ASCII only) and returns the end.
#pragma once

#include <cstddef>

/// Room WriteFloatStr needs at most.
constexpr std::size_t kFloatStrRoom = 32;
/// Room WriteIntStr needs at most.
constexpr std::size_t kIntStrRoom = 12;
/// Room WriteFixed needs at most (309 integer digits, their separators, 18 decimals).
constexpr std::size_t kFixedRoom = 448;

/// FloatStr(x) as ASCII.
char *WriteFloatStr(char *out, double x) noexcept;
/// IntStr(n) as ASCII.
char *WriteIntStr(char *out, int n) noexcept;
/// FormatFixed(decimals, x) as ASCII, or FormatNumber(decimals, x) when grouped.
char *WriteFixed(char *out, int decimals, double x, bool grouped) noexcept;
