// What the picture is made of, in drawing coordinates (y upward): arcs of tilted ellipses,
// path steps and text runs.
#pragma once

#include <string>

struct Pt {
    double x = 0, y = 0;
    friend bool operator==(const Pt &, const Pt &) = default;
};

/// An arc of a circle flattened by `flat` across its own x axis and turned by `tilt`
/// degrees; parameters in degrees, counter-clockwise for a positive sweep.
struct EllipseArc {
    Pt c;
    double r = 0, flat = 1, tilt = 0;
    double start = 0, sweep = 360;
    friend bool operator==(const EllipseArc &, const EllipseArc &) = default;
};

/// The point of the arc's ellipse at parameter t degrees.
Pt ArcPoint(const EllipseArc &arc, double t) noexcept;

/// One step of a path: a move, a straight line, or an arc that starts at the current
/// point (its start) and ends at its end; Close returns to the last move.
struct PathStep {
    enum Kind { Move, Line, Arc, Close } kind = Move;
    Pt to;           ///< Move, Line: the point
    EllipseArc arc;  ///< Arc
    friend bool operator==(const PathStep &, const PathStep &) = default;
};

/// A text as the host places it: base point at the start of its bottom line, direction in
/// degrees, character height and width, spacing, and the drawn length of the whole text.
struct TextRun {
    Pt base;
    double angle = 0;
    double height = 0, width = 0, spacing = 0;
    double length = 0;
    std::u16string text;
    friend bool operator==(const TextRun &, const TextRun &) = default;
};
