// The text-row pass with its row search handed in (the run's tree of row ends). Internal to
// the engine and its tests.
#pragma once

#include <string>

#include "engine/DimSteps.h"

namespace dimsteps {

/// Drawn length of a value text in drawing units.
double TextWidth(const RunParams &p, const Figure &fig, const std::u16string &text);

/// Gives each value that does not fit its interval a text row: findRow(pos) names the
/// first row whose end lies before pos (or -1), rowEnds(r, end) hears of each moved end.
template <class FindRow, class RowEnds>
void AssignTextRowsWith(const RunParams &p, const PointList &points, Figure &fig, FindRow findRow,
                        RowEnds rowEnds) {
    // The running total of the intervals stands for each value here.
    double v = 0;
    std::u16string text;
    for (int j = 0; j < fig.Intervals(); ++j) {
        const size_t k = static_cast<size_t>(j);
        v = v + fig.Ln[k];
        if (!NonZeroValueText(p, v, text)) continue;
        const double tw = TextWidth(p, fig, text);
        // The value fits between its two points with the end mark and the value gap.
        if (tw + p.Gv + fig.W <= fig.Ln[k]) continue;
        // Left end of the text centred on the interval.
        const double pos = points[static_cast<size_t>(fig.K[k])].x + 0.5 * fig.Ln[k] - 0.5 * tw;
        const int r = findRow(pos);
        if (r < 0) {
            fig.R[k] = 1;  // no row is free: row 1, and no row end moves
            continue;
        }
        // The row stays occupied to the end of this text plus one character cell.
        fig.E[static_cast<size_t>(r)] = pos + tw + (fig.style.mw + fig.style.md) * p.S;
        rowEnds(r, fig.E[static_cast<size_t>(r)]);
        fig.R[k] = r + 1;
    }
}

}  // namespace dimsteps
