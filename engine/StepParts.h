// What a step that stands in for one of the run's swappable steps (RunSteps) works on, and
// what the tests and benchmarks that drive the run's parts take from it: the run's
// parameters, the point list's storage, the figure's rows, and the product's gathering in
// its two parts. Everything else of the run's steps is the engine's own (DimSteps.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/DimRun.h"
#include "helpers/ExtendedTrig.h"
#include "helpers/Rotation.h"

class TJGdata;

/// Cosine and sine of the two arrow-stroke directions alpha + 180 + Aa and alpha + 180 - Aa,
/// for one direction alpha of the dimension line and one arrow angle Aa (degrees), and the
/// cosine of Aa that shrinks strokes on short intervals.
struct StrokeTurns {
    double alpha = 0, Aa = 0;
    double cosAa = 1;
    CosSin plus{1, 0}, minus{1, 0};
};
/// The angle sums kept extended up to their cosine and sine.
StrokeTurns MakeStrokeTurns(double alpha, double Aa) noexcept;

/// The dialog's settings as the run uses them, read once at its start, with the current
/// scale and the height point. Lengths marked "drawing" are already multiplied by S.
struct RunParams {
    int startMark = 0;      ///< ComboBox1 item
    int endStyle = 0;       ///< ComboBox2 item: 0 line arrow, 1..11 point-marker code
    int textStyleItem = 0;  ///< ComboBox3 item: 0 the host's current style, k style k
    int decimals = 3;       ///< ComboBox4 item
    int roundMode = 2;      ///< ComboBox5 item
    int zeroDisplay = 0;    ///< RadioGroup1 item
    int unitIndex = 0;      ///< RadioGroup2 item
    int valuePosition = 0;  ///< RadioGroup3 item: 1 above the dimension line, else at the
                            ///< extension line
    bool commas = false, addUnit = false, fullWidth = false;
    bool dimEntities = false;  ///< CheckBox4
    bool nearEnds = false, farEnds = false, points = false, centres = false, arcEnds = false;
    bool indicatedPoints = false;   ///< first argument "1"
    std::u16string prefix, suffix;  ///< empty when nothing visible was typed

    double S = 1;           ///< scale of the host's current layer group
    double Ms = 0;          ///< marker scale (factor)
    double La = 0;          ///< arrow length, paper mm
    double Aa = 0;          ///< arrow angle, degrees
    double Gv = 0;          ///< gap between value text and dimension line, drawing
    double Gp = 0;          ///< gap between measured point and extension line, drawing
    double Ov = 0;          ///< overshoot of the extension lines, drawing
    double Ds = 0;          ///< start-mark diameter, drawing
    double axis = 0;        ///< the host's axis angle, degrees
    double HX = 0, HY = 0;  ///< indicated point 1 in the axis frame

    // Worked out once per run from axis and valuePosition (DeriveAngles).
    Rotation toDrawing;                  ///< by the axis angle
    Rotation toAxis;                     ///< by minus the axis angle
    Rotation textTurn;                   ///< by the value texts' direction
    Rotation textTurnBack;               ///< by minus the value texts' direction
    double textAngle = 0;                ///< the value texts' direction, degrees
    double textDirX = 10, textDirY = 0;  ///< ten units along the value texts' direction
    /// The strokes for the direction the axis gives the dimension lines; an interval whose
    /// measured direction differs in the last bit works its own out.
    StrokeTurns strokes;
};

/// The run's parameters from the exchange data and the dialog's values, the height point
/// (indicated point 1 in the axis frame) and the derived angles included: the one way the
/// run, its tests and the benchmarks get them.
RunParams ReadRunParams(const TJGdata &jg, const DialogState &state, std::u16string_view firstArg);
/// Works out the rotations and the text direction of p's axis and value position.
void DeriveAngles(RunParams &p);

// --- Measuring points ---------------------------------------------------------------------

/// The point list's storage, for the steps that fill and reorder it: its entries (the
/// points, then spare room) and its count.
struct PointStorage {
    static LargeVector<T1pField> &Entries(PointList &points) noexcept { return points.pnt; }
    static int &Count(PointList &points) noexcept { return points.pnn; }
};

/// Gathers the measuring points of the run (indicated points or the selection).
void CollectPoints(const TJGdata &jg, const RunParams &p, PointList &points);
/// Orders the points as a selection sort by ascending x does, x within 1e-10 counting as
/// equal and ordering by y: a sort by columns where they are clean, else cluster by cluster.
void SortPointsAlongAxis(PointList &points);

// --- The figure -------------------------------------------------------------------------

/// The text style of the value texts.
struct ValueStyle {
    int St = 1;     ///< text style number: 0 the host's free size, else 1..10
    double mw = 0;  ///< character width, paper mm
    double mh = 0;  ///< character height, paper mm
    double md = 0;  ///< gap between characters, paper mm
    int mc = 0;     ///< text colour number
};

/// What the sending steps share: kept indices, interval lengths, text rows, row ends.
struct Figure {
    std::vector<int> K;      ///< n + 1 indices of the kept points into the point list
    std::vector<double> Ln;  ///< n interval lengths along the axis, drawing
    std::vector<int> R;      ///< n text rows: 0 in place, r + 1 raised into row r + 1
    std::vector<double> E;   ///< n row ends along the axis, drawing
    ValueStyle style;
    double W = 0;  ///< how far an end mark reaches back from its point, drawing
    int Intervals() const { return static_cast<int>(Ln.size()); }
};
