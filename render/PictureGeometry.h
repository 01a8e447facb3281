// What the picture is made of, in drawing coordinates (y upward): pens, arcs of tilted
// ellipses, paths, text runs, and the painter interface that both the bounds pass and the
// SVG pass implement.
#pragma once

#include <string_view>
#include <vector>

struct Pt {
    double x = 0, y = 0;
};

/// Colour and line type of a stroke or fill.
struct Pen {
    int rgb = 0;       ///< packed red + green * 256 + blue * 65536
    int lineType = 1;  ///< host line type; 1 solid
};

/// An arc of a circle flattened by `flat` across its own x axis and turned by `tilt`
/// degrees; parameters in degrees, counter-clockwise for a positive sweep.
struct EllipseArc {
    Pt c;
    double r = 0, flat = 1, tilt = 0;
    double start = 0, sweep = 360;
};

/// The point of the arc's ellipse at parameter t degrees.
Pt ArcPoint(const EllipseArc &arc, double t) noexcept;

/// One step of a path: a move, a straight line, or an arc that starts at the current
/// point (its start) and ends at its end; Close returns to the last move.
struct PathStep {
    enum Kind { Move, Line, Arc, Close } kind = Move;
    Pt to;           ///< Move, Line: the point
    EllipseArc arc;  ///< Arc
};

/// A text as the host places it: base point at the start of its bottom line, direction in
/// degrees, character height and width, spacing, and the drawn length of the whole text.
struct TextRun {
    Pt base;
    double angle = 0;
    double height = 0, width = 0, spacing = 0;
    double length = 0;
    std::u16string_view text;
};

/// Receives the picture's elements; kinds name what they stand for ("arc", "mark", ...).
class Painter {
public:
    virtual ~Painter() = default;
    virtual void Line(Pt a, Pt b, const Pen &pen) = 0;
    virtual void Circle(Pt c, double r, const Pen &pen) = 0;
    virtual void Dot(Pt p, const Pen &pen) = 0;
    /// Stroked, or filled without stroke when `filled`; `code` is a marker code or -1.
    virtual void Path(const std::vector<PathStep> &steps, const Pen &pen, bool filled,
                      std::string_view kind, int code) = 0;
    virtual void Text(const TextRun &text, const Pen &pen) = 0;
    /// A band of the given width in pixels (two-point solids).
    virtual void Band(Pt a, Pt b, const Pen &pen) = 0;
    virtual void BeginDimension() = 0;
    virtual void EndDimension() = 0;
};
