// The run's searching steps in their plain form (every new point against every listed one,
// the selection sort, the row-by-row search): what the faster steps must equal, for the
// tests and benchmarks that compare against them. Never part of the product.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/DimRun.h"

/// The run's steps with the plain algorithms.
RunSteps PlainRunSteps() noexcept;

// --- Measuring points (PlainPoints.cpp) ---------------------------------------------------

/// Index of the first point within 1e-10 of (x, y) in both coordinates, or -1: a linear
/// scan over the list in index order.
int FindSamePoint(const PointList &points, double x, double y);
/// Appends (x, y) with mode 1 unless the same point is already listed; the storage grows
/// by 100 entries at the 1st, 101st, 201st ... point.
void AddPoint(PointList &points, double x, double y);
/// The gathering of the run with the plain duplicate test AddPoint.
void LiteralCollectPoints(const TJGdata &jg, const RunParams &p, PointList &points);
/// The column reduction: from each column's first point, the points within 1e-10 of its x
/// are one column, and the one nearest the height level hy (the earlier on a tie) is kept.
void LiteralReduceColumns(PointList &points, double hy);
/// The selection sort: for each place in turn, the best of the rest by ascending x, where x
/// within 1e-10 counts as equal and orders by y, is swapped into it (x and y only).
void LiteralSortPointsAlongAxis(PointList &points);
/// LiteralCollectPoints, then LiteralSortPointsAlongAxis.
void LiteralGatherInOrder(const TJGdata &jg, const RunParams &p, PointList &points);

// --- Text rows (PlainTextRows.cpp) --------------------------------------------------------

/// The first row r whose end rowEnds[r] lies before pos, or -1: a linear scan.
int FindFreeTextRow(const std::vector<double> &rowEnds, double pos);
/// The text-row pass of the run with the row-by-row search FindFreeTextRow.
void LiteralAssignTextRows(const RunParams &p, const PointList &points, Figure &fig);

// --- Value texts (PlainValueText.cpp) ------------------------------------------------------

/// The value text of a length composed step by step from the public number helpers, "0"
/// included: what FormatDimValueUnlessZero must write when it writes anything.
std::u16string PlainDimValue(std::u16string_view prefix, std::u16string_view suffix, double value,
                             int decimals, int roundMode, int zeroDisplay, int unitIndex,
                             bool commas, bool addUnit, bool fullWidth);
