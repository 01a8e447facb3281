// The plain duplicate test (each new point against every listed one), the gathering with
// it, written out as loops over the stores in the order the rules give, and the selection
// sort along the axis.
#include <cmath>

#include "engine/StepParts.h"
#include "exchange/JwwGaibu.h"
#include "helpers/Extended.h"
#include "helpers/MyFunc.h"
#include "reference/PlainSteps.h"

int FindSamePoint(const PointList &points, double x, double y) {
    for (int i = 0; i < points.Count(); ++i) {
        const T1pField &q = points[static_cast<size_t>(i)];
        if (std::fabs(q.x - x) <= kSameEps && std::fabs(q.y - y) <= kSameEps) return i;
    }
    return -1;
}

void AddPoint(PointList &points, double x, double y) {
    if (FindSamePoint(points, x, y) >= 0) return;
    AppendPoint(points, x, y);
}

namespace {

// A drawing point turned into the axis frame: about the origin by minus the axis angle.
// Points that come out not finite are not measured.
bool IntoAxisFrame(double axis, double x, double y, double &ax, double &ay) {
    if (axis == 0) {
        // Without a turn the coordinates stand unchanged (a negative zero made positive).
        ax = x + 0.0;
        ay = y + 0.0;
    } else {
        RotatePointDeg(ax, ay, x, y, 0, 0, -axis);
    }
    return std::isfinite(ax) && std::isfinite(ay);
}

// The entity factor: current scale over the scale of the entity's layer group. A group that
// does not exist, has scale 0 or gives a factor that is not finite yields no points.
bool Factor(const TJGdata &jg, const RunParams &p, const TJwwEntAttr &att, double &f) {
    if (att.LGrp < 0 || att.LGrp > 15 || jg.LGrpScale[att.LGrp] == 0) return false;
    f = p.S / jg.LGrpScale[att.LGrp];
    return std::isfinite(f);
}

// The run's own lines, texts and markers carry attribute bit 4.
bool Skipped(const TJwwEntAttr &att) {
    return (att.Attr & 4) != 0;
}

void AddScaled(PointList &points, const RunParams &p, double x, double y, double f) {
    double ax = 0, ay = 0;
    if (IntoAxisFrame(p.axis, x * f, y * f, ax, ay)) AddPoint(points, ax, ay);
}

}  // namespace

void LiteralCollectPoints(const TJGdata &jg, const RunParams &p, PointList &points) {
    // The indicated points 2 to 99, up to the first one the host did not send.
    if (p.indicatedPoints) {
        for (int m = 2; m <= 99 && m < static_cast<int>(jg.IPoints.size()); ++m) {
            const TJwwIndPoint &ip = jg.IPoints[static_cast<size_t>(m)];
            if (!ip.flg) break;
            double ax = 0, ay = 0;
            if (IntoAxisFrame(p.axis, ip.x, ip.y, ax, ay)) AddPoint(points, ax, ay);
        }
        return;
    }
    // Lines: the end nearer the height level, the farther one, or both for a line along
    // the axis.
    if (p.nearEnds || p.farEnds) {
        for (int i = 0; i < jg.EntLineN; ++i) {
            const TJwwEntLine &e = jg.EntLine[static_cast<size_t>(i)];
            double f = 0;
            if (Skipped(e.att) || !Factor(jg, p, e.att, f)) continue;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (!IntoAxisFrame(p.axis, e.x1 * f, e.y1 * f, x1, y1) ||
                !IntoAxisFrame(p.axis, e.x2 * f, e.y2 * f, x2, y2))
                continue;
            if (std::fabs(y1 - y2) <= 1e-10) {
                AddPoint(points, x1, y1);
                AddPoint(points, x2, y2);
                continue;
            }
            const bool secondIsNear = std::fabs(y1 - p.HY) >= std::fabs(y2 - p.HY);
            if (p.nearEnds) {
                if (secondIsNear)
                    AddPoint(points, x2, y2);
                else
                    AddPoint(points, x1, y1);
            }
            if (p.farEnds) {
                if (secondIsNear)
                    AddPoint(points, x1, y1);
                else
                    AddPoint(points, x2, y2);
            }
        }
    }
    // Points, then point markers.
    if (p.points) {
        for (int i = 0; i < jg.EntPntN; ++i) {
            const TJwwEntPnt &e = jg.EntPnt[static_cast<size_t>(i)];
            double f = 0;
            if (!Skipped(e.att) && Factor(jg, p, e.att, f)) AddScaled(points, p, e.px, e.py, f);
        }
        for (int i = 0; i < jg.EntMarkN; ++i) {
            const TJwwEntMark &e = jg.EntMark[static_cast<size_t>(i)];
            double f = 0;
            if (!Skipped(e.att) && Factor(jg, p, e.att, f)) AddScaled(points, p, e.px, e.py, f);
        }
    }
    // Circle centres.
    if (p.centres) {
        for (int i = 0; i < jg.EntCircN; ++i) {
            const TJwwEntCircle &e = jg.EntCirc[static_cast<size_t>(i)];
            double f = 0;
            if (!Skipped(e.att) && Factor(jg, p, e.att, f)) AddScaled(points, p, e.cx, e.cy, f);
        }
    }
    // Arcs: the centre, then the start and the end point of an arc that is not closed.
    if (p.centres || p.arcEnds) {
        for (int i = 0; i < jg.EntArcN; ++i) {
            const TJwwEntArc &e = jg.EntArc[static_cast<size_t>(i)];
            double f = 0;
            if (Skipped(e.att) || !Factor(jg, p, e.att, f)) continue;
            if (p.centres) AddScaled(points, p, e.cx, e.cy, f);
            if (!p.arcEnds || std::fabs(NormalizeDeg(e.sa - e.ea)) <= 1e-10) continue;
            for (const double angle : {e.sa, e.ea}) {
                double x = 0, y = 0;
                EllipsePointDeg(x, y, e.cx, e.cy, e.cr, e.he, e.ka, angle);
                AddScaled(points, p, x, y, f);
            }
        }
    }
}

void LiteralSortPointsAlongAxis(PointList &points) {
    if (points.Count() < 2) return;
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    for (int i = 0; i <= points.Count() - 2; ++i) {
        int c = i;
        for (int j = i + 1; j <= points.Count() - 1; ++j) {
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

void LiteralReduceColumns(PointList &points, double hy) {
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    int v = 0;
    while (v < points.Count()) {
        const double r = pnt[static_cast<size_t>(v)].x;
        int best = v;
        double bestD = std::fabs(pnt[static_cast<size_t>(v)].y - hy);
        pnt[static_cast<size_t>(v)].mode = 0;
        int c = 1;
        for (int j = v + 1;
             j < points.Count() && std::fabs(r - pnt[static_cast<size_t>(j)].x) <= 1e-10; ++j) {
            pnt[static_cast<size_t>(j)].mode = 0;
            const double d = std::fabs(pnt[static_cast<size_t>(j)].y - hy);
            if (bestD > d) {
                best = j;
                bestD = d;
            }
            ++c;
        }
        pnt[static_cast<size_t>(best)].mode = 1;
        v += c;
    }
}

void LiteralGatherInOrder(const TJGdata &jg, const RunParams &p, PointList &points) {
    LiteralCollectPoints(jg, p, points);
    LiteralSortPointsAlongAxis(points);
}
