// The steps of the cumulative dimension run and the values they share. Internal to the
// run's source files (DimPoints, DimFigure, DimValueLayout, DimMarks) and their tests.
#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DimRun.h"
#include "engine/StepParts.h"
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

/// Axis frame to drawing: rotation about the origin by the axis angle.
DimPoint Rot(const RunParams &p, double x, double y);
/// Drawing to axis frame: rotation about the origin by minus the axis angle.
DimPoint ToAxisFrame(const RunParams &p, double x, double y);

// --- Measuring points (DimPoints.cpp) ----------------------------------------------------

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
/// The number of kept points, counted no further than `enough`.
int CountKeptPoints(const PointList &points, int enough = INT_MAX);
/// The run's measuring points for p: gathered in order along the axis and reduced to one
/// kept point per column, with the progress of each step.
void GatherPoints(const TJGdata &jg, const RunParams &p, PointList &points, RunSink &sink,
                  const RunSteps &steps);

// --- The figure (DimFigure.cpp) ----------------------------------------------------------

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
