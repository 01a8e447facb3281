// The plain text-row pass: each value that does not fit its interval goes into the first
// row, searched row by row, whose last text ended before it begins.
#include "engine/StepParts.h"
#include "helpers/MyFunc.h"
#include "reference/PlainSteps.h"

int FindFreeTextRow(const std::vector<double> &rowEnds, double pos) {
    const int n = static_cast<int>(rowEnds.size());
    for (int r = 0; r < n; ++r)
        if (rowEnds[static_cast<size_t>(r)] < pos) return r;
    return -1;
}

void LiteralAssignTextRows(const RunParams &p, const PointList &points, Figure &fig) {
    double v = 0;  // the running total of the intervals stands for each value
    for (int j = 0; j < fig.Intervals(); ++j) {
        const size_t k = static_cast<size_t>(j);
        v = v + fig.Ln[k];
        // A value that prints as "0" in its plainest form has no text at all.
        if (PlainDimValue(u"", u"", v, p.decimals, p.roundMode, 0, p.unitIndex, false, false,
                          false) == u"0")
            continue;
        const std::u16string text =
            PlainDimValue(p.prefix, p.suffix, v, p.decimals, p.roundMode, p.zeroDisplay,
                          p.unitIndex, p.commas, p.addUnit, p.fullWidth);
        const double tw = TextExtent(text, fig.style.mw, fig.style.md) * p.S;
        if (tw + p.Gv + fig.W <= fig.Ln[k]) continue;
        const double pos = points[static_cast<size_t>(fig.K[k])].x + 0.5 * fig.Ln[k] - 0.5 * tw;
        const int r = FindFreeTextRow(fig.E, pos);
        if (r < 0) {
            fig.R[k] = 1;
            continue;
        }
        fig.E[static_cast<size_t>(r)] = pos + tw + (fig.style.mw + fig.style.md) * p.S;
        fig.R[k] = r + 1;
    }
}
