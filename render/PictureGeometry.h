// What the picture is made of, in drawing coordinates (y upward): arcs of tilted ellipses,
// path steps and text runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
/// point (its start) and ends at its end; Close returns to the last move. An arc's
/// parameters are kept beside the steps (PathSteps::arcs), so that the many straight steps
/// stay small.
struct PathStep {
    enum Kind : unsigned char { Move, Line, Arc, Close } kind = Move;
    std::uint32_t arc = 0;  ///< Arc: its place among the path's arcs
    Pt to;                  ///< Move, Line: the point
    friend bool operator==(const PathStep &, const PathStep &) = default;
};

/// A path: its steps in order and the arcs its Arc steps name.
struct PathSteps {
    std::vector<PathStep> steps;
    std::vector<EllipseArc> arcs;

    bool Empty() const { return steps.empty(); }
    void Move(Pt p) { steps.push_back({PathStep::Move, 0, p}); }
    void Line(Pt p) { steps.push_back({PathStep::Line, 0, p}); }
    /// A move as the first step, a line after it.
    void To(Pt p) { steps.empty() ? Move(p) : Line(p); }
    void Arc(const EllipseArc &arc) {
        steps.push_back({PathStep::Arc, static_cast<std::uint32_t>(arcs.size()), {}});
        arcs.push_back(arc);
    }
    void Close() { steps.push_back({PathStep::Close, 0, {}}); }
    void Clear() { steps.clear(), arcs.clear(); }
    const EllipseArc &ArcOf(const PathStep &s) const { return arcs[s.arc]; }
    friend bool operator==(const PathSteps &, const PathSteps &) = default;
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
