// The start mark at the start point and the end marks (two-stroke line arrows or point
// markers) at every later kept point, shrunk on intervals too short for them.
#include <cmath>

#include "engine/DimSteps.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "helpers/ExtendedTrig.h"

namespace {

// Point-marker codes of the start-mark styles "点ﾏｰｶ○" and "点ﾏｰｶ●".
constexpr int kOpenCircleMarker = 4;
constexpr int kFilledCircleMarker = 7;

void SendStartMark(TJGdata &jg, const RunParams &p, const DimPoint &a) {
    // The typed diameter divided by 2.5, the extent of the round markers being 1.25.
    const double s0 = (p.Ds / 2) / (1.25 * p.S);
    jg.S_Attr(kOwnAttr);
    switch (p.startMark) {
        case 1:
            jg.S_Mark(a.x, a.y, s0, 0, kOpenCircleMarker);
            break;
        case 2:
            jg.S_Ten(a.x, a.y);
            break;
        case 3:
            jg.S_Mark(a.x, a.y, s0, 0, kFilledCircleMarker);
            break;
        default:
            jg.S_Circle(a.x, a.y, p.Ds / 2);
            break;
    }
}

// The direction alpha + 180 + turn (degrees) as cosine and sine. The angle sum and its
// radians stay extended: a Double sum would change the last digit of some stroke ends (an
// arrow angle of 179.9, a tilted axis).
CosSin StrokeDirection(double alpha, double turn) {
    const Extended angle = static_cast<Extended>(alpha) + 180 + turn;
    return CosSinExtended(angle * kDegToRad15);
}

// One stroke of the line arrow: from b, len long, along cs; product and sum stay extended and
// only the end point is rounded.
DimPoint StrokeEnd(const DimPoint &b, double len, const CosSin &cs) {
    return {static_cast<double>(b.x + len * cs.c), static_cast<double>(b.y + len * cs.s)};
}

void SendLineArrow(TJGdata &jg, const RunParams &p, const Figure &fig, const DimPoint &b,
                   double alpha, double interval) {
    // The run's turns serve whenever this interval's direction is theirs.
    const StrokeTurns turns =
        alpha == p.strokes.alpha && p.Aa == p.strokes.Aa ? p.strokes : MakeStrokeTurns(alpha, p.Aa);
    double len = p.La * p.S;
    if (interval / 2 < fig.W) {
        // The arrow would reach past the interval's middle: it ends exactly there.
        const double cA = turns.cosAa;
        if (std::fabs(cA) <= kSameEps)
            len = p.La;
        else
            len = (interval / 2) / cA;
    }
    // Both strokes open backward, toward the start point, Aa on either side of the line.
    const DimPoint p1 = StrokeEnd(b, len, turns.plus);
    jg.S_Attr(kOwnAttr);
    jg.S_Line(b.x, b.y, p1.x, p1.y);
    const DimPoint p2 = StrokeEnd(b, len, turns.minus);
    jg.S_Attr(kOwnAttr);
    jg.S_Line(b.x, b.y, p2.x, p2.y);
}

void SendEndMarker(TJGdata &jg, const RunParams &p, const Figure &fig, const DimPoint &b,
                   double alpha, double interval) {
    double s = p.Ms;
    // A marker that would reach past the interval's middle is scaled to end there.
    if (interval / 2 < fig.W) s = (interval / 2) * p.Ms / fig.W;
    jg.S_Attr(kOwnAttr);
    jg.S_Mark(b.x, b.y, s, alpha, p.endStyle);
}

}  // namespace

StrokeTurns MakeStrokeTurns(double alpha, double Aa) noexcept {
    const double cosAa = static_cast<double>(CosSinExtended(Aa * kDegToRad15).c);
    return {alpha, Aa, cosAa, StrokeDirection(alpha, Aa), StrokeDirection(alpha, -Aa)};
}

void SendMarks(TJGdata &jg, const RunParams &p, const PointList &points, const Figure &fig, int j) {
    const size_t k = static_cast<size_t>(j);
    const double x = points[static_cast<size_t>(fig.K[k])].x;
    const double interval = fig.Ln[k];
    const DimPoint a = Rot(p, x, p.HY);
    const DimPoint b = Rot(p, x + interval, p.HY);
    if (j == 0) SendStartMark(jg, p, a);
    const double alpha = VectorAngleDeg(b.x - a.x, b.y - a.y);
    if (p.endStyle == 0)
        SendLineArrow(jg, p, fig, b, alpha, interval);
    else
        SendEndMarker(jg, p, fig, b, alpha, interval);
}
