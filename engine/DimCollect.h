// The gathering of measuring points in its order, each point handed to a callback: shared
// by the run's indexed duplicate test and its gathering by sorting. Internal to the engine
// and its tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/DimAlgorithms.h"
#include "engine/DimSteps.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "helpers/Rotation.h"

namespace dimsteps {

/// (x, y) rotated about the origin by toAxis: a drawing point in the axis frame. Finite
/// coordinates only are measured; others may come out otherwise not finite.
inline DimPoint ToAxis(const Rotation &toAxis, double x, double y) {
    // Without a turn the extended sums of the rotation are exact and give finite coordinates
    // back unchanged, a negative zero made positive: x + 0 has the same bits, in Double.
    if (toAxis.IsIdentity()) return {x + 0.0, y + 0.0};
    DimPoint out;
    toAxis.Apply(out.x, out.y, x, y, 0, 0);
    return out;
}

/// How many points the gathering can hand over at most.
size_t CandidateBound(const TJGdata &jg, const RunParams &p);

/// Entity factor: the entity's coordinates re-expressed in the current layer group's
/// units. False for entities that give no points: an unknown group, a group of scale 0,
/// a factor that is not finite.
bool EntityFactor(const TJGdata &jg, const RunParams &p, const TJwwEntAttr &att, double &f);
/// Whether the entity carries the run's own attribute bit 4 ("z3"): never measured again.
bool OwnFigure(const TJwwEntAttr &att);
/// A drawing point scaled by f into the axis frame; false when it is not finite, so that
/// no point can carry an infinite or undefined coordinate into the ordering.
bool ScaledToAxis(const Rotation &toAxis, double x, double y, double f, DimPoint &out);

template <class Add>
void AddScaled(const Rotation &toAxis, Add &add, double x, double y, double f) {
    DimPoint q;
    if (ScaledToAxis(toAxis, x, y, f, q)) add(q.x, q.y);
}

template <class Add>
void CollectIndicatedPoints(const TJGdata &jg, const Rotation &toAxis, Add &add) {
    const int count = static_cast<int>(jg.IPoints.size());
    for (int m = 2; m <= 99 && m < count; ++m) {
        const TJwwIndPoint &ip = jg.IPoints[static_cast<size_t>(m)];
        if (!ip.flg) break;
        const DimPoint q = ToAxis(toAxis, ip.x, ip.y);
        if (std::isfinite(q.x) && std::isfinite(q.y)) add(q.x, q.y);
    }
}

template <class Add>
void CollectLineEnds(const TJGdata &jg, const RunParams &p, const Rotation &toAxis, Add &add) {
    for (int i = 0; i < jg.EntLineN; ++i) {
        const TJwwEntLine &e = jg.EntLine[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        DimPoint p1, p2;
        if (!ScaledToAxis(toAxis, e.x1, e.y1, f, p1) || !ScaledToAxis(toAxis, e.x2, e.y2, f, p2))
            continue;
        if (std::fabs(p1.y - p2.y) <= kSameEps) {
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
void CollectPointRecords(const TJGdata &jg, const RunParams &p, const Rotation &toAxis, Add &add) {
    for (int i = 0; i < jg.EntPntN; ++i) {
        const TJwwEntPnt &e = jg.EntPnt[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        AddScaled(toAxis, add, e.px, e.py, f);
    }
}

template <class Add>
void CollectMarkerRecords(const TJGdata &jg, const RunParams &p, const Rotation &toAxis, Add &add) {
    for (int i = 0; i < jg.EntMarkN; ++i) {
        const TJwwEntMark &e = jg.EntMark[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        AddScaled(toAxis, add, e.px, e.py, f);
    }
}

template <class Add>
void CollectCircleCentres(const TJGdata &jg, const RunParams &p, const Rotation &toAxis, Add &add) {
    for (int i = 0; i < jg.EntCircN; ++i) {
        const TJwwEntCircle &e = jg.EntCirc[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        AddScaled(toAxis, add, e.cx, e.cy, f);
    }
}

/// The cosine and sine of the angles met, each worked out once: arcs repeat a few angles
/// (quarters, halves) many times over.
class CosSinMemo {
public:
    const CosSin &Of(double radians) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &radians, sizeof bits);
        Entry &e = entries_[(bits ^ bits >> 29 ^ bits >> 47) % kEntries];
        if (!e.used || e.bits != bits) e = {bits, true, CosSinExtended(radians)};
        return e.cs;
    }

private:
    static constexpr size_t kEntries = 64;
    struct Entry {
        std::uint64_t bits = 0;
        bool used = false;
        CosSin cs{};
    };
    Entry entries_[kEntries];
};

/// The point of an arc at `degrees` as EllipsePointDeg gives it.
inline void ArcPoint(double &x, double &y, const TJwwEntArc &e, double degrees, CosSinMemo &memo) {
    const CosSin &cs = memo.Of(FullPiRadians(degrees));
    EllipsePointCosSin(x, y, e.cx, e.cy, e.cr, e.he, FullPiRadians(e.ka), cs.c, cs.s);
}

template <class Add>
void CollectArcPoints(const TJGdata &jg, const RunParams &p, const Rotation &toAxis, Add &add) {
    CosSinMemo memo;
    for (int i = 0; i < jg.EntArcN; ++i) {
        const TJwwEntArc &e = jg.EntArc[static_cast<size_t>(i)];
        double f = 0;
        if (OwnFigure(e.att) || !EntityFactor(jg, p, e.att, f)) continue;
        if (p.centres) AddScaled(toAxis, add, e.cx, e.cy, f);
        // A closed arc (start and end agree modulo a full turn) has no end points.
        if (p.arcEnds && std::fabs(NormalizeDeg(e.sa - e.ea)) > kSameEps) {
            double x = 0, y = 0;
            ArcPoint(x, y, e, e.sa, memo);
            AddScaled(toAxis, add, x, y, f);
            ArcPoint(x, y, e, e.ea, memo);
            AddScaled(toAxis, add, x, y, f);
        }
    }
}

/// The gathering in its order, each point handed to add(x, y).
template <class Add>
void CollectWith(const TJGdata &jg, const RunParams &p, Add &add) {
    // From the axis angle itself, not p.toAxis: the gathering needs nothing but p.axis.
    const Rotation toAxis = Rotation::Deg(-p.axis);
    if (p.indicatedPoints) {
        CollectIndicatedPoints(jg, toAxis, add);
        return;
    }
    if (p.nearEnds || p.farEnds) CollectLineEnds(jg, p, toAxis, add);
    if (p.points) {
        CollectPointRecords(jg, p, toAxis, add);
        CollectMarkerRecords(jg, p, toAxis, add);
    }
    if (p.centres) CollectCircleCentres(jg, p, toAxis, add);
    if (p.centres || p.arcEnds) CollectArcPoints(jg, p, toAxis, add);
}

}  // namespace dimsteps
