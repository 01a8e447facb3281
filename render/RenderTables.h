// The drawing tables of the picture: dash patterns of the host's line types and the
// shapes of the point-marker codes. Data only.
#pragma once

#include <span>

/// Dashes and gaps of a line type, in picture pixels; empty for a solid line (line type 1
/// and every type without a pattern of its own).
std::span<const double> DashPattern(int lineType) noexcept;
/// The last line type with a pattern of its own.
inline constexpr int kLastDashedType = 9;

/// One point of a marker shape, in paper millimetres at size factor 1: +x points along the
/// marker's angle (towards the marked point for an end mark), the marked point at 0, 0.
struct MarkPoint {
    double x = 0, y = 0;
};

enum class MarkPartKind {
    Open,     ///< strokes through the points
    Closed,   ///< a closed outline through the points
    Ellipse,  ///< an ellipse about the marked point with radii rx, ry
};

struct MarkPart {
    MarkPartKind kind = MarkPartKind::Open;
    bool filled = false;
    std::span<const MarkPoint> points;
    double rx = 0, ry = 0;
};

/// The shape of a point-marker code: 1 △, 2 □, 3 Ｏ, 4 ○, 5 ■, 6 ▲, 7 ●, 8 ～, 9 ＞,
/// 10 ／, 11 △ (base at the point); every other code draws a small cross.
std::span<const MarkPart> MarkShape(int code) noexcept;
