// The plain duplicate test (each new point against every listed one), the gathering with
// it, and the selection sort along the axis.
#include <cmath>

#include "engine/DimAlgorithms.h"
#include "engine/DimCollect.h"
#include "engine/DimSteps.h"
#include "helpers/MyFunc.h"
#include "reference/PlainSteps.h"

int FindSamePoint(const PointList &points, double x, double y) {
    for (int i = 0; i < points.pnn; ++i) {
        const T1pField &q = points.pnt[static_cast<size_t>(i)];
        if (std::fabs(q.x - x) <= kSameEps && std::fabs(q.y - y) <= kSameEps) return i;
    }
    return -1;
}

void AddPoint(PointList &points, double x, double y) {
    if (FindSamePoint(points, x, y) >= 0) return;
    AppendPoint(points, x, y);
}

void LiteralCollectPoints(const TJGdata &jg, const RunParams &p, PointList &points) {
    auto add = [&](double x, double y) { AddPoint(points, x, y); };
    dimsteps::CollectWith(jg, p, add);
}

void LiteralSortPointsAlongAxis(PointList &points) {
    if (points.pnn < 2) return;
    LargeVector<T1pField> &pnt = points.pnt;
    for (int i = 0; i <= points.pnn - 2; ++i) {
        int c = i;
        for (int j = i + 1; j <= points.pnn - 1; ++j) {
            const T1pField &cand = pnt[static_cast<size_t>(c)];
            const T1pField &other = pnt[static_cast<size_t>(j)];
            const double dx = std::fabs(cand.x - other.x);
            if ((dx > kSameEps && cand.x > other.x) || (dx <= kSameEps && cand.y > other.y)) c = j;
        }
        if (c != i) {
            // Only the coordinates move; every mode is still 1 here.
            ExchangeReals(pnt[static_cast<size_t>(i)].x, pnt[static_cast<size_t>(c)].x);
            ExchangeReals(pnt[static_cast<size_t>(i)].y, pnt[static_cast<size_t>(c)].y);
        }
    }
}
