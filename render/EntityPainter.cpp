// Entities to picture elements: geometry in drawing units, text and marker sizes in paper
// millimetres times the scale of the entity's layer group.
#include "render/EntityPainter.h"

#include <cmath>
#include <numbers>

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "render/RenderTables.h"

namespace {

constexpr double kNoSize = 1e-10;  // the writer's tolerance for a zero size

Pen LinePen(const TJwwEntAttr &att) {
    return {TJGdata::GetColorDisp(att.Col), att.Ltp};
}

// A solid in line colour 10 carries its own packed colour.
Pen SolidPen(const TJwwEntAttr &att, int color) {
    if (att.Col != 10) return {TJGdata::GetColorDisp(att.Col), 1};
    return {color >= 0 && color <= 0xFFFFFF ? color : 0, 1};
}

// Sweep of an arc from start to end, counter-clockwise, in (0, 360]: equal angles close it.
double SweepBetween(double start, double end) {
    if (std::fabs(end - start) >= 360) return 360;
    double sweep = std::fmod(end - start, 360.0);
    if (sweep <= 0) sweep += 360;
    return sweep;
}

std::vector<PathStep> ArcSteps(const EllipseArc &arc) {
    return {{PathStep::Move, ArcPoint(arc, arc.start), {}}, {PathStep::Arc, {}, arc}};
}

void PaintPolylineBlock(const TJGdata &jg, const std::vector<TJwwEntNo> &order, size_t first,
                        size_t end, Painter &painter) {
    std::vector<PathStep> steps;
    Pt last;
    for (size_t k = first; k < end; ++k) {
        const TJwwEntLine &l = jg.EntLine[order[k].no];
        const bool joined = !steps.empty() && last.x == l.x1 && last.y == l.y1;
        if (!joined) steps.push_back({PathStep::Move, {l.x1, l.y1}, {}});
        steps.push_back({PathStep::Line, {l.x2, l.y2}, {}});
        last = {l.x2, l.y2};
    }
    painter.Path(steps, LinePen(jg.EntLine[order[first].no].att), false, "pl", -1);
}

void PaintText(const TJGdata &jg, const TJwwEntText &t, Painter &painter) {
    const double s = GroupScale(jg, t.att.LGrp);
    if (!(t.mh > 0) || t.st.empty()) return;
    TextRun run;
    run.base = {t.x1, t.y1};
    run.angle = VectorAngleDeg(t.x2, t.y2);
    run.height = t.mh * s;
    run.width = t.mw * s;
    run.spacing = t.md * s;
    run.length = TextExtent(t.st, t.mw, t.md) * s;
    run.text = t.st;
    painter.Text(run, {TJGdata::GetColorDisp(t.att.Col), 1});
}

// The marker's shape, scaled by its size factor and the group scale, turned by its angle.
void PaintMark(const TJGdata &jg, const TJwwEntMark &m, Painter &painter) {
    const double size = (std::fabs(m.bai) <= kNoSize ? 1 : m.bai) * GroupScale(jg, m.att.LGrp);
    const double a = m.ang * (std::numbers::pi / 180);
    const double cs = std::cos(a), sn = std::sin(a);
    auto place = [&](MarkPoint p) {
        return Pt{m.px + size * (p.x * cs - p.y * sn), m.py + size * (p.x * sn + p.y * cs)};
    };
    const Pen pen{TJGdata::GetColorDisp(m.att.Col), 1};
    for (const MarkPart &part : MarkShape(m.cod)) {
        std::vector<PathStep> steps;
        if (part.kind == MarkPartKind::Ellipse) {
            const EllipseArc e{{m.px, m.py}, part.rx * size, part.ry / part.rx, m.ang, 0, 360};
            steps = ArcSteps(e);
            steps.push_back({PathStep::Close, {}, {}});
        } else {
            for (const MarkPoint &p : part.points)
                steps.push_back({steps.empty() ? PathStep::Move : PathStep::Line, place(p), {}});
            if (part.kind == MarkPartKind::Closed) steps.push_back({PathStep::Close, {}, {}});
        }
        painter.Path(steps, pen, part.filled, "mark", m.cod);
    }
}

void PaintPolygon(std::initializer_list<Pt> corners, const Pen &pen, Painter &painter) {
    std::vector<PathStep> steps;
    for (const Pt &p : corners)
        steps.push_back({steps.empty() ? PathStep::Move : PathStep::Line, p, {}});
    steps.push_back({PathStep::Close, {}, {}});
    painter.Path(steps, pen, true, "solid", -1);
}

// "sc" and "se": the region between the arc and its centre.
void PaintSector(const TJwwEntSldC &s, Painter &painter) {
    if (!(s.cr > 0) || std::fabs(s.he) <= kNoSize) return;
    const EllipseArc arc{{s.cx, s.cy}, s.cr, s.he, s.ka, s.sa, s.da == 0 ? 360 : s.da};
    std::vector<PathStep> steps = ArcSteps(arc);
    if (std::fabs(arc.sweep) < 360) {
        steps.push_back({PathStep::Line, arc.c, {}});
    }
    steps.push_back({PathStep::Close, {}, {}});
    painter.Path(steps, SolidPen(s.att, s.Color), true, "solid", -1);
}

// "so" and "sg": the band between the arc and the arc of the smaller radius.
void PaintRingSector(const TJwwEntSldD &s, Painter &painter) {
    if (!(s.cr > 0) || !(s.ri > 0) || std::fabs(s.he) <= kNoSize) return;
    const EllipseArc outer{{s.cx, s.cy}, s.cr, s.he, s.ka, s.sa, s.da == 0 ? 360 : s.da};
    EllipseArc inner = outer;
    inner.r = s.ri;
    inner.start = outer.start + outer.sweep;
    inner.sweep = -outer.sweep;
    std::vector<PathStep> steps = ArcSteps(outer);
    if (std::fabs(outer.sweep) >= 360) steps.push_back({PathStep::Close, {}, {}});
    const std::vector<PathStep> back = ArcSteps(inner);
    steps.push_back(
        {std::fabs(outer.sweep) >= 360 ? PathStep::Move : PathStep::Line, back[0].to, {}});
    steps.push_back(back[1]);
    steps.push_back({PathStep::Close, {}, {}});
    painter.Path(steps, SolidPen(s.att, s.Color), true, "solid", -1);
}

}  // namespace

Pt ArcPoint(const EllipseArc &arc, double t) noexcept {
    Pt p;
    EllipsePointDeg(p.x, p.y, arc.c.x, arc.c.y, arc.r, arc.flat, arc.tilt, t);
    return p;
}

double GroupScale(const TJGdata &jg, int group) noexcept {
    if (group < 0 || group > 15) return 1;
    const double s = jg.LGrpScale[group];
    return std::isfinite(s) && s > 0 ? s : 1;
}

int PaintEntity(const TJGdata &jg, const std::vector<TJwwEntNo> &order, size_t i,
                Painter &painter) {
    const int no = order[i].no;
    switch (order[i].yn) {
        case 1: {
            const TJwwEntLine &l = jg.EntLine[no];
            if (l.CrvNo == 0) {
                painter.Line({l.x1, l.y1}, {l.x2, l.y2}, LinePen(l.att));
                return 1;
            }
            size_t end = i + 1;
            while (end < order.size() && order[end].yn == 1 &&
                   jg.EntLine[order[end].no].CrvNo == l.CrvNo)
                ++end;
            PaintPolylineBlock(jg, order, i, end, painter);
            return static_cast<int>(end - i);
        }
        case 2: {
            const TJwwEntCircle &c = jg.EntCirc[no];
            if (c.cr > 0) painter.Circle({c.cx, c.cy}, c.cr, LinePen(c.att));
            return 1;
        }
        case 3: {
            const TJwwEntArc &a = jg.EntArc[no];
            if (!(a.cr > 0) || std::fabs(a.he) <= kNoSize) return 1;
            const EllipseArc arc{{a.cx, a.cy}, a.cr, a.he, a.ka, a.sa, SweepBetween(a.sa, a.ea)};
            painter.Path(ArcSteps(arc), LinePen(a.att), false, "arc", -1);
            return 1;
        }
        case 4:
            PaintText(jg, jg.EntText[no], painter);
            return 1;
        case 5: {
            const TJwwEntPnt &p = jg.EntPnt[no];
            painter.Dot({p.px, p.py}, {TJGdata::GetColorDisp(p.att.Col), 1});
            return 1;
        }
        case 6:
            PaintMark(jg, jg.EntMark[no], painter);
            return 1;
        case 7: {
            const TJwwEntDim &d = jg.EntDim[no];
            painter.BeginDimension();
            painter.Line({d.lin.x1, d.lin.y1}, {d.lin.x2, d.lin.y2}, LinePen(d.lin.att));
            PaintText(jg, d.txt, painter);
            painter.EndDimension();
            return 1;
        }
        case 9: {
            const TJwwEntSld2 &s = jg.EntSld2[no];
            painter.Band({s.x1, s.y1}, {s.x2, s.y2}, SolidPen(s.att, s.Color));
            return 1;
        }
        case 10: {
            const TJwwEntSld3 &s = jg.EntSld3[no];
            PaintPolygon({{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}}, SolidPen(s.att, s.Color),
                         painter);
            return 1;
        }
        case 11: {
            const TJwwEntSld4 &s = jg.EntSld4[no];
            PaintPolygon({{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}, {s.x4, s.y4}},
                         SolidPen(s.att, s.Color), painter);
            return 1;
        }
        case 12:
            PaintSector(jg.EntSldC[no], painter);
            return 1;
        case 13:
            PaintSector(jg.EntSldE[no], painter);
            return 1;
        case 14:
            PaintRingSector(jg.EntSldO[no], painter);
            return 1;
        case 15:
            PaintRingSector(jg.EntSldG[no], painter);
            return 1;
        default:
            return 1;  // blocks: only their insertion point is known
    }
}

const TJwwEntAttr &EntityAttr(const TJGdata &jg, const TJwwEntNo &en) {
    const int i = en.no;
    switch (en.yn) {
        case 1:
            return jg.EntLine[i].att;
        case 2:
            return jg.EntCirc[i].att;
        case 3:
            return jg.EntArc[i].att;
        case 4:
            return jg.EntText[i].att;
        case 5:
            return jg.EntPnt[i].att;
        case 6:
            return jg.EntMark[i].att;
        case 7:
            return jg.EntDim[i].att;
        case 8:
            return jg.EntBlk[i].att;
        case 9:
            return jg.EntSld2[i].att;
        case 10:
            return jg.EntSld3[i].att;
        case 11:
            return jg.EntSld4[i].att;
        case 12:
            return jg.EntSldC[i].att;
        case 13:
            return jg.EntSldE[i].att;
        case 14:
            return jg.EntSldO[i].att;
        case 15:
            return jg.EntSldG[i].att;
        default: {
            static const TJwwEntAttr kNone;
            return kNone;
        }
    }
}
