// The value texts: the zero test, the text rows of values that do not fit their interval,
// the text angle, the anchor of each value, and the sending of each dimension line with
// its value as a line and a text or as one dimension entity, plus the leader lines.
#include <cmath>

#include "engine/DimAlgorithms.h"
#include "engine/DimSteps.h"
#include "engine/DimTextRows.h"
#include "engine/DimValueText.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"

namespace {

// Text kind of a dimension value.
constexpr int kValueTextKind = 2;

DimPoint Turn(const Rotation &r, double x, double y) {
    DimPoint out;
    r.Apply(out.x, out.y, x, y, 0, 0);
    return out;
}

DimPoint Add(const DimPoint &a, const DimPoint &b) {
    return {a.x + b.x, a.y + b.y};
}

double X(const PointList &points, int i) {
    return points[static_cast<size_t>(i)].x;
}
double Y(const PointList &points, int i) {
    return points[static_cast<size_t>(i)].y;
}

}  // namespace

double dimsteps::TextWidth(const RunParams &p, const Figure &fig, const std::u16string &text) {
    return TextExtent(text, fig.style.mw, fig.style.md) * p.S;
}

bool NonZeroValueText(const RunParams &p, double value, std::u16string &text) {
    return FormatDimValueUnlessZero(text, p.prefix, p.suffix, value, p.decimals, p.roundMode,
                                    p.zeroDisplay, p.unitIndex, p.commas, p.addUnit, p.fullWidth);
}

void AssignTextRows(const RunParams &p, const PointList &points, Figure &fig) {
    // The plain row-by-row search through a tree of the row ends' minima.
    TextRowIndex rows(fig.E);
    dimsteps::AssignTextRowsWith(
        p, points, fig, [&rows](double pos) { return rows.FirstFreeRow(pos); },
        [&rows](int r, double end) { rows.SetEnd(r, end); });
}

double TextAngle(const RunParams &p) {
    double phi = NormalizeDeg(p.valuePosition == 1 ? p.axis : p.axis + 90);
    if (phi >= 180) phi = phi - 180;
    // Never upside down; exactly 90 degrees reads upward.
    if (phi > 90.0000000001) phi = phi + 180;
    return phi;
}

void SendValue(TJGdata &jg, const RunParams &p, const PointList &points, const Figure &fig, int j) {
    const size_t k = static_cast<size_t>(j);
    const int start = fig.K[0];
    const int last = fig.K[k + 1];
    const DimPoint l1 = Rot(p, X(points, start), p.HY);
    const DimPoint l2 = Rot(p, X(points, last), p.HY);
    const double value = std::fabs(X(points, last) - X(points, start));

    std::u16string text;
    if (!NonZeroValueText(p, value, text)) {
        jg.S_Attr(kOwnAttr);
        jg.S_Line(l1.x, l1.y, l2.x, l2.y);
        return;
    }

    const ValueStyle &st = fig.style;
    const double tw = dimsteps::TextWidth(p, fig, text);
    const DimPoint d{p.textDirX, p.textDirY};

    DimPoint t1;
    DimPoint m;    // midpoint of the interval on the dimension line (raised values)
    double t = 0;  // how far the leader line reaches
    const int row = fig.R[k];
    if (p.valuePosition != 1) {
        // Along the extension line, beyond its end, centred across and along.
        const double xp = X(points, last);
        const double yp = Y(points, last);
        double c = 0;
        if (p.HY >= yp)
            c = p.HY + p.Ov + p.Gv + tw / 2;
        else
            c = p.HY - p.Ov - p.Gv - tw / 2;
        t1 = Add(Rot(p, xp, c), Turn(p.textTurn, -tw / 2, -st.mh * p.S / 2));
    } else if (row == 0) {
        // Ends W + Gv before the point, clear of its end mark, Gv above the line.
        const double along = X(points, fig.K[k]) + fig.Ln[k] - fig.W - p.Gv - tw / 2;
        t1 = Add(Rot(p, along, p.HY), Turn(p.textTurn, -tw / 2, p.Gv));
    } else {
        // Raised into its row, on the side away from the interval's first point as the
        // text is read.
        const DimPoint hDrawing = Rot(p, p.HX, p.HY);
        const DimPoint qDrawing = Rot(p, X(points, fig.K[k]), Y(points, fig.K[k]));
        const DimPoint h = Turn(p.textTurnBack, hDrawing.x, hDrawing.y);
        const DimPoint q = Turn(p.textTurnBack, qDrawing.x, qDrawing.y);
        const double u = st.mh * p.S + p.Gv;
        DimPoint offset;
        if (h.y >= q.y) {
            offset = {-tw / 2, u * row + p.Gv};
            t = u * row;
        } else {
            offset = {-tw / 2, -u * (row + 1)};
            t = -u * row;
        }
        m = Rot(p, X(points, fig.K[k]) + fig.Ln[k] / 2, p.HY);
        t1 = Add(m, Turn(p.textTurn, offset.x, offset.y));
    }

    if (!p.dimEntities) {
        jg.S_Attr(kOwnAttr);
        jg.S_Line(l1.x, l1.y, l2.x, l2.y);
        jg.S_Mjs(st.St, st.mw, st.mh, st.md, st.mc, /*mode=*/0);
        jg.S_Mbs(0);
        jg.S_Attr(kOwnAttr);
        jg.S_Text(kValueTextKind, t1.x, t1.y, d.x, d.y, text);
    } else {
        jg.S_Mjs(st.St, st.mw, st.mh, st.md, st.mc, /*mode=*/0);
        jg.S_Dim(l1.x, l1.y, l2.x, l2.y, t1.x, t1.y, d.x, d.y, text);
    }

    if (p.valuePosition == 1 && row > 0) {
        // Square to the text, from the dimension line to the value gap short of the text.
        const DimPoint end = Add(m, Turn(p.textTurn, 0, t));
        jg.S_Attr(kOwnAttr);
        jg.S_Line(m.x, m.y, end.x, end.y);
    }
}
