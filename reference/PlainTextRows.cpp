// The plain text-row search: row by row from the first.
#include "engine/DimSteps.h"
#include "engine/DimTextRows.h"
#include "reference/PlainSteps.h"

int FindFreeTextRow(const std::vector<double> &rowEnds, double pos) {
    const int n = static_cast<int>(rowEnds.size());
    for (int r = 0; r < n; ++r)
        if (rowEnds[static_cast<size_t>(r)] < pos) return r;
    return -1;
}

void LiteralAssignTextRows(const RunParams &p, const PointList &points, Figure &fig) {
    dimsteps::AssignTextRowsWith(
        p, points, fig, [&fig](double pos) { return FindFreeTextRow(fig.E, pos); },
        [](int, double) {});
}
