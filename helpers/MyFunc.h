// The free helper routines shared by the exchange class and the tool: conversions,
// text access, rounding and fixed-decimal printing, plane geometry, text measuring.
// None of them throws, keeps state or reports an error: bad input gives a neutral value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "helpers/Extended.h"

// --- Conversions and text access -------------------------------------------------------

/// "1" for true, "0" for false.
std::u16string BoolToStr01(bool b);
/// Leading blanks, optional sign, decimal digits or hex after "$", "x" or "0x"; else 0.
int StrToIntSafe(std::u16string_view s) noexcept;
/// Plain decimal digits with "-" for a negative number.
std::u16string IntStr(int n);
/// Leading blanks, sign, digits with optional ".", optional exponent; else 0. The exact
/// decimal is rounded to 64 significant bits, then to Double. "." whatever the locale.
double StrToFloatSafe(std::u16string_view s) noexcept;
/// StrToFloatSafe on ASCII bytes (below 0x80), each read as the unit of the same value.
double AsciiToFloatSafe(std::string_view s) noexcept;
/// The same for a text whose first 16 bytes are also given as two little-endian words (the
/// bytes past the text may be anything): the common short numbers are read faster.
double AsciiToFloatSafe(std::string_view s, std::uint64_t lo, std::uint64_t hi) noexcept;
/// At most 15 significant digits, shortest form; "E" notation outside 0.0001 .. 1e15.
std::u16string FloatStr(double x);
/// r + g*256 + b*65536 without masking.
int MakeRGB(int r, int g, int b) noexcept;

/// Number of UTF-16 code units.
int TextLength(std::u16string_view s) noexcept;
/// The code unit at i as a one-unit text; empty when i is out of range.
std::u16string CharAt(std::u16string_view s, int i);
/// 0-based position of the first occurrence of sub in s; -1 when absent or sub is empty.
int PosOf(std::u16string_view sub, std::u16string_view s) noexcept;
/// s from position i (clamped to 0 .. length) to its end.
std::u16string TailFrom(std::u16string_view s, int i);
/// At most n code units of s from position i (clamped); empty when n <= 0.
std::u16string SubText(std::u16string_view s, int i, int n);
/// s without U+3000, U+0020 and every code unit below U+0020.
std::u16string StripSpaces(std::u16string_view s);
/// True for U+0020..U+007E and U+FF61..U+FF9F (first code unit of c).
bool IsHalfWidth(std::u16string_view c) noexcept;
/// 1 high surrogate, 2 low surrogate, 0 anything else or empty (first code unit of c).
int SurrogateKind(std::u16string_view c) noexcept;
/// False for an empty name; else whether a file (not a folder) exists there.
bool FileExistsSafe(const std::u16string &name) noexcept;
/// False for an empty name; else deletes the file and tells whether that worked.
bool DeleteFileSafe(const std::u16string &name) noexcept;

// --- Rounding, fixed-decimal printing, plane geometry ----------------------------------

/// Fixed notation with exactly `decimals` (0..18) digits; 18 significant digits first,
/// then ties away from zero at the last shown decimal.
std::u16string FormatFixed(int decimals, double x);
/// As FormatFixed, with "," between groups of three integer digits.
std::u16string FormatNumber(int decimals, double x);
/// Rounds |x| to `decimals` (1..14, else 0) by mode 0 truncate, 1 up (+0.9), else half up
/// (+0.5), in extended precision; the sign is put back.
double RoundDecimals(int decimals, int mode, double x) noexcept;
/// Swaps a and b.
void ExchangeReals(double &a, double &b) noexcept;
/// Rotates (x, y) about (cx, cy) by angle radians, in extended precision.
void RotatePointRad(double &outX, double &outY, double x, double y, double cx, double cy,
                    double angle) noexcept;
/// Rotates (x, y) about (cx, cy) by angle degrees (15-digit pi), in extended precision.
void RotatePointDeg(double &outX, double &outY, double x, double y, double cx, double cy,
                    double angle) noexcept;
/// Direction of (dx, dy) in radians, in [0, 2pi); 0 for a vector without direction.
double VectorAngleRad(double dx, double dy) noexcept;
/// VectorAngleRad in degrees (15-digit pi).
double VectorAngleDeg(double dx, double dy) noexcept;
/// The angle in [0, 360); within 1e-10 of a full turn gives 0. Ends for any input.
double NormalizeDeg(double angle) noexcept;
/// Distance in extended precision, rounded once.
double PointDistance(double x1, double y1, double x2, double y2) noexcept;
/// Point at parameter t (radians) of a flattened, tilted circle about (cx, cy).
void EllipsePointRad(double &outX, double &outY, double cx, double cy, double r, double flat,
                     double tilt, double t) noexcept;
/// EllipsePointRad with tilt and t in degrees (full-precision pi).
void EllipsePointDeg(double &outX, double &outY, double cx, double cy, double r, double flat,
                     double tilt, double t) noexcept;
/// Degrees to radians as EllipsePointDeg takes its angles: full-precision pi, one rounding.
double FullPiRadians(double degrees) noexcept;
/// EllipsePointRad at the angle whose cosine and sine (CosSinExtended) are c and s.
void EllipsePointCosSin(double &outX, double &outY, double cx, double cy, double r, double flat,
                        double tilt, Extended c, Extended s) noexcept;
/// |a - b| <= 1e-10, computed in extended precision.
bool SameReal(double a, double b) noexcept;

// --- Text measuring and full-width conversion ------------------------------------------

/// Drawn length of s for character width w and spacing d (half-width counts half).
double TextExtent(std::u16string_view s, double w, double d) noexcept;
/// Half-width letters, digits, signs and katakana to their full-width forms.
std::u16string ToFullWidth(std::u16string_view s);
/// Drops zeros after the last significant decimal, keeping an "E" exponent part.
std::u16string TrimTrailingZeros(std::u16string_view s);
