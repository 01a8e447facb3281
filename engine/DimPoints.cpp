// The run's first phase: its parameters, the gathering of measuring points, their order
// along the axis and the reduction of every column to one point.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DimAlgorithms.h"
#include "engine/DimCollect.h"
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

// Capacity, not content: room for every point the gathering can hand over, so the list does
// not move while it grows by its blocks of 100.
void ReserveCandidates(const TJGdata &jg, const RunParams &p, PointList &points) {
    const size_t most = p.indicatedPoints ? 100 : 99 + dimsteps::CandidateBound(jg, p);
    PointStorage::Entries(points).reserve(static_cast<size_t>(std::max(points.Count(), 0)) + most);
}

}  // namespace

namespace dimsteps {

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

bool EntityFactor(const TJGdata &jg, const RunParams &p, const TJwwEntAttr &att, double &f) {
    // A group of scale 0 cannot divide, and an unknown group has no scale.
    if (att.LGrp < 0 || att.LGrp > 15) return false;
    const double scale = jg.LGrpScale[att.LGrp];
    if (scale == 0) return false;
    f = p.S / scale;
    return Finite(f);
}

bool OwnFigure(const TJwwEntAttr &att) {
    return (att.Attr & kOwnAttr) != 0;
}

bool ScaledToAxis(const Rotation &toAxis, double x, double y, double f, DimPoint &out) {
    out = ToAxis(toAxis, x * f, y * f);
    return Finite(out.x) && Finite(out.y);
}

}  // namespace dimsteps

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
    // The height point is indicated point 1; without one the dimension line runs along
    // the axis through the origin.
    if (jg.IPoints.size() > 1) {
        const DimPoint h = ToAxisFrame(p, jg.IPoints[1].x, jg.IPoints[1].y);
        p.HX = h.x;
        p.HY = h.y;
    }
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
    // The direction of the dimension lines as VectorAngleDeg measures the intervals: with
    // an axis of 0 every interval's, otherwise that of most.
    const DimPoint along = Rot(p, 1, 0);
    p.strokes = MakeStrokeTurns(VectorAngleDeg(along.x, along.y), p.Aa);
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

void AppendPoint(PointList &points, double x, double y) {
    int &pnn = PointStorage::Count(points);
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    ++pnn;
    if (pnn % 100 == 1) pnt.resize(static_cast<size_t>(pnn) + 99);
    T1pField &q = pnt[static_cast<size_t>(pnn) - 1];
    q.x = x;
    q.y = y;
    q.mode = 1;
}

void CollectPoints(const TJGdata &jg, const RunParams &p, PointList &points) {
    ReserveCandidates(jg, p, points);
    const size_t bound = dimsteps::CandidateBound(jg, p);
    BatchedPointIndex index(points, bound / 8, bound);
    auto add = [&index](double x, double y) { index.Add(x, y); };
    dimsteps::CollectWith(jg, p, add);
    index.Flush();
}

void SortPointsAlongAxis(PointList &points) {
    // Clean columns only need a sort by x and y; anything else is ordered cluster by cluster.
    if (!SortPointsByColumns(points)) OrderPointsAlongAxis(points);
}

void ReduceColumns(PointList &points, double hy) {
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    int v = 0;
    while (v < points.Count()) {
        // Membership is measured from the column's first point, not point to point.
        const double r = pnt[static_cast<size_t>(v)].x;
        int best = v;
        double bestD = std::fabs(pnt[static_cast<size_t>(v)].y - hy);
        pnt[static_cast<size_t>(v)].mode = 0;
        int c = 1;
        for (int j = v + 1;
             j < points.Count() && std::fabs(r - pnt[static_cast<size_t>(j)].x) <= kEps; ++j) {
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

int CountKeptPoints(const PointList &points, int enough) {
    int kept = 0;
    for (int i = 0; i < points.Count() && kept < enough; ++i)
        if (points[static_cast<size_t>(i)].mode != 0) ++kept;
    return kept;
}
