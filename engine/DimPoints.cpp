// The run's first phase: its parameters, the gathering of measuring points, their order
// along the axis and the reduction of every column to one point.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DimAlgorithms.h"
#include "engine/DimOrder.h"
#include "engine/DimSteps.h"
#include "exchange/JwwGaibu.h"
#include "helpers/ExtendedTrig.h"
#include "helpers/MyFunc.h"
#include "platform/Platform.h"

namespace {

constexpr double kEps = kSameEps;

bool Finite(double v) {
    return std::isfinite(v);
}

// The prefix and suffix count only when something visible is typed; then they are used
// exactly as typed, blanks included.
std::u16string VisibleOrEmpty(const std::u16string &text) {
    return StripSpaces(text).empty() ? std::u16string() : text;
}

// Entity factor: the entity's coordinates re-expressed in the current layer group's
// units. A group of scale 0 cannot divide, and an unknown group has no scale: such
// entities, like ones whose factor is not finite, give no points (false).
bool EntityFactor(const TJGdata &jg, const RunParams &p, const TJwwEntAttr &att, double &f) {
    if (att.LGrp < 0 || att.LGrp > 15) return false;
    const double scale = jg.LGrpScale[att.LGrp];
    if (scale == 0) return false;
    f = p.S / scale;
    return Finite(f);
}

// The run draws its own elements with attribute bit 4 ("z3"); such entities are never
// measured again.
bool OwnFigure(const TJwwEntAttr &att) {
    return (att.Attr & 4) != 0;
}

// A drawing point scaled by f into the axis frame; false when it is not finite, so that
// no point can carry an infinite or undefined coordinate into the ordering.
bool ScaledToAxis(const AxisFrame &frame, double x, double y, double f, DimPoint &out) {
    out = frame.ToAxis(x * f, y * f);
    return Finite(out.x) && Finite(out.y);
}

template <class Add>
void AddScaled(const AxisFrame &frame, Add &add, double x, double y, double f) {
    DimPoint q;
    if (ScaledToAxis(frame, x, y, f, q)) add(q.x, q.y);
}

template <class Add>
void CollectIndicatedPoints(const TJGdata &jg, const AxisFrame &frame, Add &add) {
    const int count = static_cast<int>(jg.IPoints.size());
    for (int m = 2; m <= 99 && m < count; ++m) {
        const TJwwIndPoint &ip = jg.IPoints[static_cast<size_t>(m)];
        if (!ip.flg) break;
        const DimPoint q = frame.ToAxis(ip.x, ip.y);
        if (Finite(q.x) && Finite(q.y)) add(q.x, q.y);
    }
}

template <class Add>
void CollectLineEnds(const TJGdata &jg, const RunParams &p, const AxisFrame &frame, Add &add) {
    for (int i = 0; i < jg.EntLineN; ++i) {
        const TJwwEntLine &e = jg.EntLine[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        DimPoint p1, p2;
        if (!ScaledToAxis(frame, e.x1, e.y1, f, p1) || !ScaledToAxis(frame, e.x2, e.y2, f, p2))
            continue;
        if (std::fabs(p1.y - p2.y) <= kEps) {
            // Along the axis neither end is nearer: both are measured.
            add(p1.x, p1.y);
            add(p2.x, p2.y);
            continue;
        }
        const double d1 = std::fabs(p1.y - p.HY);
        const double d2 = std::fabs(p2.y - p.HY);
        const DimPoint &nearEnd = d1 >= d2 ? p2 : p1;
        const DimPoint &farEnd = d1 >= d2 ? p1 : p2;
        if (p.nearEnds) add(nearEnd.x, nearEnd.y);
        if (p.farEnds) add(farEnd.x, farEnd.y);
    }
}

template <class Add>
void CollectPointsAndMarkers(const TJGdata &jg, const RunParams &p, const AxisFrame &frame,
                             Add &add) {
    for (int i = 0; i < jg.EntPntN; ++i) {
        const TJwwEntPnt &e = jg.EntPnt[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        AddScaled(frame, add, e.px, e.py, f);
    }
    for (int i = 0; i < jg.EntMarkN; ++i) {
        const TJwwEntMark &e = jg.EntMark[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        AddScaled(frame, add, e.px, e.py, f);
    }
}

template <class Add>
void CollectCircleCentres(const TJGdata &jg, const RunParams &p, const AxisFrame &frame, Add &add) {
    for (int i = 0; i < jg.EntCircN; ++i) {
        const TJwwEntCircle &e = jg.EntCirc[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        AddScaled(frame, add, e.cx, e.cy, f);
    }
}

template <class Add>
void CollectArcPoints(const TJGdata &jg, const RunParams &p, const AxisFrame &frame, Add &add) {
    for (int i = 0; i < jg.EntArcN; ++i) {
        const TJwwEntArc &e = jg.EntArc[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        if (p.centres) AddScaled(frame, add, e.cx, e.cy, f);
        // A closed arc (start and end agree modulo a full turn) has no end points.
        if (p.arcEnds && std::fabs(NormalizeDeg(e.sa - e.ea)) > kEps) {
            double x = 0, y = 0;
            EllipsePointDeg(x, y, e.cx, e.cy, e.cr, e.he, e.ka, e.sa);
            AddScaled(frame, add, x, y, f);
            EllipsePointDeg(x, y, e.cx, e.cy, e.cr, e.he, e.ka, e.ea);
            AddScaled(frame, add, x, y, f);
        }
    }
}

// The gathering in its order, each point handed to add(x, y).
template <class Add>
void CollectWith(const TJGdata &jg, const RunParams &p, Add &add) {
    const AxisFrame frame(p.axis);
    if (p.indicatedPoints) {
        CollectIndicatedPoints(jg, frame, add);
        return;
    }
    if (p.nearEnds || p.farEnds) CollectLineEnds(jg, p, frame, add);
    if (p.points) CollectPointsAndMarkers(jg, p, frame, add);
    if (p.centres) CollectCircleCentres(jg, p, frame, add);
    if (p.centres || p.arcEnds) CollectArcPoints(jg, p, frame, add);
}

// How many points the gathering can hand over at most.
size_t CandidateBound(const TJGdata &jg, const RunParams &p) {
    if (p.indicatedPoints) return 100;
    const auto n = [](int count) { return static_cast<size_t>(std::max(count, 0)); };
    size_t most = 0;
    if (p.nearEnds || p.farEnds) most += 2 * n(jg.EntLineN);
    if (p.points) most += n(jg.EntPntN) + n(jg.EntMarkN);
    if (p.centres) most += n(jg.EntCircN);
    if (p.centres || p.arcEnds) most += 3 * n(jg.EntArcN);
    return most;
}

// Capacity, not content: room for every point the gathering can hand over, so the list does
// not move while it grows by its blocks of 100.
void ReserveCandidates(const TJGdata &jg, const RunParams &p, PointList &points) {
    const size_t most = p.indicatedPoints ? 100 : 99 + CandidateBound(jg, p);
    points.pnt.reserve(static_cast<size_t>(std::max(points.pnn, 0)) + most);
}

}  // namespace

RunParams ReadRunParams(const TJGdata &jg, const DialogState &s, std::u16string_view firstArg) {
    RunParams p;
    p.startMark = s.ComboBox1;
    p.endStyle = s.ComboBox2;
    p.textStyleItem = s.ComboBox3;
    p.decimals = s.ComboBox4;
    p.roundMode = s.ComboBox5;
    p.zeroDisplay = s.RadioGroup1;
    p.unitIndex = s.RadioGroup2;
    p.valuePosition = s.RadioGroup3;
    p.commas = s.CheckBox1;
    p.addUnit = s.CheckBox2;
    p.fullWidth = s.CheckBox3;
    p.dimEntities = s.CheckBox4;
    p.nearEnds = s.CheckBox5;
    p.farEnds = s.CheckBox6;
    p.points = s.CheckBox7;
    p.centres = s.CheckBox8;
    p.arcEnds = s.CheckBox9;
    p.indicatedPoints = firstArg == u"1";
    p.prefix = VisibleOrEmpty(s.Edit2);
    p.suffix = VisibleOrEmpty(s.Edit3);

    const int group = jg.CurLGrp >= 0 && jg.CurLGrp <= 15 ? jg.CurLGrp : 0;
    p.S = jg.LGrpScale[group];
    p.Ms = StrToFloatSafe(s.Edit1);
    p.La = StrToFloatSafe(s.Edit7);
    p.Aa = StrToFloatSafe(s.Edit8);
    p.Gv = StrToFloatSafe(s.Edit4) * p.S;
    p.Gp = StrToFloatSafe(s.Edit5) * p.S;
    p.Ov = StrToFloatSafe(s.Edit6) * p.S;
    p.Ds = StrToFloatSafe(s.Edit9) * p.S;
    p.axis = jg.Jikukaku;
    DeriveAngles(p);
    return p;
}

void DeriveAngles(RunParams &p) {
    p.toDrawing = Rotation::Deg(p.axis);
    p.toAxis = Rotation::Deg(-p.axis);
    p.textAngle = TextAngle(p);
    p.textTurn = Rotation::Deg(p.textAngle);
    p.textTurnBack = Rotation::Deg(-p.textAngle);
    const CosSin cs = CosSinExtended(p.textAngle * kDegToRad15);
    p.textDirX = static_cast<double>(10 * cs.c);
    p.textDirY = static_cast<double>(10 * cs.s);
}

DimPoint Rot(const RunParams &p, double x, double y) {
    DimPoint out;
    p.toDrawing.Apply(out.x, out.y, x, y, 0, 0);
    return out;
}

DimPoint ToAxisFrame(const RunParams &p, double x, double y) {
    DimPoint out;
    p.toAxis.Apply(out.x, out.y, x, y, 0, 0);
    return out;
}

int FindSamePoint(const PointList &points, double x, double y) {
    for (int i = 0; i < points.pnn; ++i) {
        const T1pField &q = points.pnt[static_cast<size_t>(i)];
        if (std::fabs(q.x - x) <= kEps && std::fabs(q.y - y) <= kEps) return i;
    }
    return -1;
}

void AddPoint(PointList &points, double x, double y) {
    if (FindSamePoint(points, x, y) >= 0) return;
    AppendPoint(points, x, y);
}

void AppendPoint(PointList &points, double x, double y) {
    ++points.pnn;
    if (points.pnn % 100 == 1) points.pnt.resize(static_cast<size_t>(points.pnn) + 99);
    T1pField &q = points.pnt[static_cast<size_t>(points.pnn) - 1];
    q.x = x;
    q.y = y;
    q.mode = 1;
}

void CollectPoints(const TJGdata &jg, const RunParams &p, PointList &points) {
    ReserveCandidates(jg, p, points);
    // The points go to the index in their order, a batch at a time: the slots of a whole
    // batch are requested from memory first, so the waits overlap instead of adding up.
    PointIndex index;
    index.Reserve(CandidateBound(jg, p) / 8);
    constexpr int kBatch = 32;
    DimPoint batch[kBatch];
    PointIndex::Probe probes[kBatch];
    int pending = 0;
    const auto flush = [&]() {
        for (int k = 0; k < pending; ++k) probes[k] = index.Prepare(batch[k].x, batch[k].y);
        for (int k = 0; k < pending; ++k) index.Add(points, probes[k]);
        pending = 0;
    };
    auto add = [&](double x, double y) {
        batch[pending++] = {x, y};
        if (pending == kBatch) flush();
    };
    CollectWith(jg, p, add);
    flush();
}

void LiteralCollectPoints(const TJGdata &jg, const RunParams &p, PointList &points) {
    auto add = [&](double x, double y) { AddPoint(points, x, y); };
    CollectWith(jg, p, add);
}

void SortPointsAlongAxis(PointList &points) {
    // Clean columns only need a sort by x and y; anything else is ordered cluster by cluster.
    if (!SortPointsByColumns(points)) OrderPointsAlongAxis(points);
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
            if ((dx > kEps && cand.x > other.x) || (dx <= kEps && cand.y > other.y)) c = j;
        }
        if (c != i) {
            // Only the coordinates move; every mode is still 1 here.
            ExchangeReals(pnt[static_cast<size_t>(i)].x, pnt[static_cast<size_t>(c)].x);
            ExchangeReals(pnt[static_cast<size_t>(i)].y, pnt[static_cast<size_t>(c)].y);
        }
    }
}

void ReduceColumns(PointList &points, double hy) {
    LargeVector<T1pField> &pnt = points.pnt;
    int v = 0;
    while (v < points.pnn) {
        // Membership is measured from the column's first point, not point to point.
        const double r = pnt[static_cast<size_t>(v)].x;
        int best = v;
        double bestD = std::fabs(pnt[static_cast<size_t>(v)].y - hy);
        pnt[static_cast<size_t>(v)].mode = 0;
        int c = 1;
        for (int j = v + 1; j < points.pnn && std::fabs(r - pnt[static_cast<size_t>(j)].x) <= kEps;
             ++j) {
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

int CountKeptPoints(const PointList &points) {
    int kept = 0;
    for (int i = 0; i < points.pnn; ++i)
        if (points.pnt[static_cast<size_t>(i)].mode != 0) ++kept;
    return kept;
}
