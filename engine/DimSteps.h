// The steps of the cumulative dimension run and the values they share. Internal to the
// run's source files (DimPoints, DimFigure, DimValueLayout, DimMarks) and their tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/DimRun.h"
#include "helpers/ExtendedTrig.h"
#include "helpers/Rotation.h"

class TJGdata;
class PieceGathering;

/// The run's own elements carry attribute bit 4 ("z3"), by which a later run skips them.
inline constexpr int kOwnAttr = 4;

/// A point in drawing or axis-frame coordinates.
struct DimPoint {
    double x = 0, y = 0;
};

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

/// Axis frame to drawing: rotation about the origin by the axis angle.
DimPoint Rot(const RunParams &p, double x, double y);
/// Drawing to axis frame: rotation about the origin by minus the axis angle.
DimPoint ToAxisFrame(const RunParams &p, double x, double y);

// --- Measuring points (DimPoints.cpp) ----------------------------------------------------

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
/// CollectPoints, then SortPointsAlongAxis, with the same result: without an index where
/// the sort puts the duplicates beside each other.
void CollectSortedPoints(const TJGdata &jg, const RunParams &p, PointList &points);
/// The same on the candidates gathered while the file was read in pieces (the indicated
/// points from jg), handing each block of them back as it goes.
void CollectSortedPoints(const TJGdata &jg, const RunParams &p, PieceGathering &gathered,
                         PointList &points);
/// Marks one point per column (x within 1e-10 of the column's first point) as kept: the
/// one nearest the height level hy, the earlier one on a tie.
void ReduceColumns(PointList &points, double hy);
int CountKeptPoints(const PointList &points);
/// The run's measuring points for p: gathered in order along the axis and reduced to one
/// kept point per column, with the progress of each step.
void GatherPoints(const TJGdata &jg, const RunParams &p, PointList &points, RunSink &sink,
                  const RunSteps &steps);

// --- The figure (DimFigure.cpp) ----------------------------------------------------------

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

ValueStyle ChooseValueStyle(const TJGdata &jg, int item);
/// Gives each value that does not fit its interval a text row.
void AssignTextRows(const RunParams &p, const PointList &points, Figure &fig);
double EndMarkExtent(const RunParams &p);
/// Kept indices, intervals, cleared rows and row ends; the style and W; the text rows by
/// assignRows.
Figure PrepareFigure(const TJGdata &jg, const RunParams &p, const PointList &points,
                     void (*assignRows)(const RunParams &, const PointList &,
                                        Figure &) = AssignTextRows);

// --- Value texts (DimValueLayout.cpp) ---------------------------------------------------

/// False when the value prints as "0" at the chosen precision, rounding and unit (text left
/// as it was), else true with the full value text (prefix, suffix, every format choice).
bool NonZeroValueText(const RunParams &p, double value, std::u16string &text);
/// Direction of the value texts in degrees, never upside down.
double TextAngle(const RunParams &p);
/// Dimension line j with its value (and leader line when raised).
void SendValue(TJGdata &jg, const RunParams &p, const PointList &points, const Figure &fig, int j);

// --- Marks (DimMarks.cpp) ----------------------------------------------------------------

/// Start mark (for j = 0) and the end mark of kept point j + 1.
void SendMarks(TJGdata &jg, const RunParams &p, const PointList &points, const Figure &fig, int j);
