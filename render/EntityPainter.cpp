// Entities to primitives: geometry in drawing units, text and marker sizes in paper
// millimetres times the scale of the entity's layer group.
#include "render/EntityPainter.h"

#include <cmath>
#include <numbers>

#include "exchange/JwwGaibu.h"
#include "exchange/RecordKinds.h"
#include "helpers/MyFunc.h"
#include "render/RenderTables.h"

namespace {

constexpr double kNoSize = 1e-10;   // the writer's tolerance for a zero size
constexpr int kGrey = 0x999999;     // the selection under a run's figure
constexpr double kDotRadius = 2.5;  // pixels
constexpr double kBandWidth = 3;    // pixels: two-point solids

// Sweep of an arc from start to end, counter-clockwise, in (0, 360]: equal angles close it.
double SweepBetween(double start, double end) {
    if (std::fabs(end - start) >= 360) return 360;
    double sweep = std::fmod(end - start, 360.0);
    if (sweep <= 0) sweep += 360;
    return sweep;
}

// Fills the caller's scratch primitive per element and hands it on, so that a long run of
// entities allocates nothing once its buffers have grown.
class Emitter {
public:
    Emitter(PrimitiveSink &sink, bool grey, Primitive &scratch)
        : sink_(sink), grey_(grey), scratch_(scratch) {}

    // Colour and line type of a stroke; fills and texts are solid.
    Paint Stroke(int rgb, int lineType) const {
        return {.rgb = Colour(rgb), .dashes = DashPattern(lineType)};
    }
    Paint LinePaint(const TJwwEntAttr &att) const {
        return Stroke(TJGdata::GetColorDisp(att.Col), att.Ltp);
    }
    Paint Fill(int rgb) const { return {.rgb = Colour(rgb), .filled = true, .dashes = {}}; }
    // A solid in line colour 10 carries its own packed colour.
    Paint SolidPaint(const TJwwEntAttr &att, int color) const {
        if (att.Col != 10) return Fill(TJGdata::GetColorDisp(att.Col));
        return Fill(color >= 0 && color <= 0xFFFFFF ? color : 0);
    }

    void Line(Pt a, Pt b, const Paint &paint, PrimitiveRole role = PrimitiveRole::Plain) {
        Primitive &p = Next(Primitive::Line, paint, role);
        p.a = a, p.b = b;
        sink_.Draw(p);
    }
    void Circle(Pt c, double r, const Paint &paint) {
        Primitive &p = Next(Primitive::Circle, paint, PrimitiveRole::Plain);
        p.a = c, p.r = r;
        sink_.Draw(p);
    }
    void Dot(Pt c, int rgb) {
        Primitive &p = Next(Primitive::Dot, Fill(rgb), PrimitiveRole::Point);
        p.a = c, p.r = kDotRadius;
        sink_.Draw(p);
    }
    // The path's steps are filled in by the caller between Path and Send.
    PathSteps &Path(const Paint &paint, PrimitiveRole role, int code = -1) {
        Primitive &p = Next(Primitive::Path, paint, role);
        p.code = code;
        PathSteps &steps = p.path.Set();
        steps.Clear();
        return steps;
    }
    void ArcPath(const EllipseArc &arc, const Paint &paint, PrimitiveRole role) {
        PathSteps &steps = Path(paint, role);
        steps.Move(ArcPoint(arc, arc.start));
        steps.Arc(arc);
        Send();
    }
    TextRun &Text(int rgb) {
        return Next(Primitive::Text, Fill(rgb), PrimitiveRole::Plain).text.Set();
    }
    void Mark(Primitive::Kind kind) {
        Next(kind, {}, PrimitiveRole::Plain);
        Send();
    }
    void Send() { sink_.Draw(scratch_); }

private:
    PrimitiveSink &sink_;
    bool grey_;
    Primitive &scratch_;
    // The scratch's path and text while it holds another kind: out of its copies, kept
    // for the next path or text.
    SpareBoxes aside_;

    int Colour(int rgb) const { return grey_ ? kGrey : rgb; }
    Primitive &Next(Primitive::Kind kind, const Paint &paint, PrimitiveRole role) {
        scratch_.kind = kind;
        aside_.Fit(scratch_);
        scratch_.role = role;
        scratch_.code = -1;
        scratch_.paint = paint;
        return scratch_;
    }
};

void PaintPolylineBlock(const TJGdata &jg, const std::vector<TJwwEntNo> &order, size_t first,
                        size_t end, Emitter &out) {
    PathSteps &steps =
        out.Path(out.LinePaint(jg.EntLine[order[first].no].att), PrimitiveRole::Polyline);
    Pt last;
    for (size_t k = first; k < end; ++k) {
        const TJwwEntLine &l = jg.EntLine[order[k].no];
        const bool joined = !steps.Empty() && last.x == l.x1 && last.y == l.y1;
        if (!joined) steps.Move({l.x1, l.y1});
        steps.Line({l.x2, l.y2});
        last = {l.x2, l.y2};
    }
    out.Send();
}

void PaintText(const TJGdata &jg, const TJwwEntText &t, Emitter &out) {
    const double s = GroupScale(jg, t.att.LGrp);
    if (!(t.mh > 0) || t.st.empty()) return;
    TextRun &run = out.Text(TJGdata::GetColorDisp(t.att.Col));
    run.base = {t.x1, t.y1};
    run.angle = VectorAngleDeg(t.x2, t.y2);
    run.height = t.mh * s;
    run.width = t.mw * s;
    run.spacing = t.md * s;
    run.length = TextExtent(t.st, t.mw, t.md) * s;
    run.text = t.st;
    out.Send();
}

// The marker's shape, scaled by its size factor and the group scale, turned by its angle.
void PaintMark(const TJGdata &jg, const TJwwEntMark &m, Emitter &out) {
    const double size = (std::fabs(m.bai) <= kNoSize ? 1 : m.bai) * GroupScale(jg, m.att.LGrp);
    const double a = m.ang * (std::numbers::pi / 180);
    const double cs = std::cos(a), sn = std::sin(a);
    auto place = [&](MarkPoint p) {
        return Pt{m.px + size * (p.x * cs - p.y * sn), m.py + size * (p.x * sn + p.y * cs)};
    };
    const int rgb = TJGdata::GetColorDisp(m.att.Col);
    for (const MarkPart &part : MarkShape(m.cod)) {
        PathSteps &steps =
            out.Path(part.filled ? out.Fill(rgb) : out.Stroke(rgb, 1), PrimitiveRole::Mark, m.cod);
        if (part.kind == MarkPartKind::Ellipse) {
            const EllipseArc e{{m.px, m.py}, part.rx * size, part.ry / part.rx, m.ang, 0, 360};
            steps.Move(ArcPoint(e, e.start));
            steps.Arc(e);
            steps.Close();
        } else {
            for (const MarkPoint &p : part.points) steps.To(place(p));
            if (part.kind == MarkPartKind::Closed) steps.Close();
        }
        out.Send();
    }
}

void PaintPolygon(std::initializer_list<Pt> corners, const Paint &paint, Emitter &out) {
    PathSteps &steps = out.Path(paint, PrimitiveRole::Solid);
    for (const Pt &p : corners) steps.To(p);
    steps.Close();
    out.Send();
}

// "sc" and "se": the region between the arc and its centre.
void PaintSector(const TJwwEntSldC &s, Emitter &out) {
    if (!(s.cr > 0) || std::fabs(s.he) <= kNoSize) return;
    const EllipseArc arc{{s.cx, s.cy}, s.cr, s.he, s.ka, s.sa, s.da == 0 ? 360 : s.da};
    PathSteps &steps = out.Path(out.SolidPaint(s.att, s.Color), PrimitiveRole::Solid);
    steps.Move(ArcPoint(arc, arc.start));
    steps.Arc(arc);
    if (std::fabs(arc.sweep) < 360) steps.Line(arc.c);
    steps.Close();
    out.Send();
}

// "so" and "sg": the band between the arc and the arc of the smaller radius.
void PaintRingSector(const TJwwEntSldD &s, Emitter &out) {
    if (!(s.cr > 0) || !(s.ri > 0) || std::fabs(s.he) <= kNoSize) return;
    const EllipseArc outer{{s.cx, s.cy}, s.cr, s.he, s.ka, s.sa, s.da == 0 ? 360 : s.da};
    EllipseArc inner = outer;
    inner.r = s.ri;
    inner.start = outer.start + outer.sweep;
    inner.sweep = -outer.sweep;
    const bool full = std::fabs(outer.sweep) >= 360;
    PathSteps &steps = out.Path(out.SolidPaint(s.att, s.Color), PrimitiveRole::Solid);
    steps.Move(ArcPoint(outer, outer.start));
    steps.Arc(outer);
    if (full) steps.Close();
    full ? steps.Move(ArcPoint(inner, inner.start)) : steps.Line(ArcPoint(inner, inner.start));
    steps.Arc(inner);
    steps.Close();
    out.Send();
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

namespace {

// One overload per record type; each returns how many order-list entries it painted.
struct RecordPainter {
    const TJGdata &jg;
    const std::vector<TJwwEntNo> &order;
    size_t i;
    Emitter &out;

    // A line of a polyline block paints the block's run of lines as one path.
    int operator()(const TJwwEntLine &l) const {
        if (l.CrvNo == 0) {
            out.Line({l.x1, l.y1}, {l.x2, l.y2}, out.LinePaint(l.att));
            return 1;
        }
        size_t end = i + 1;
        while (end < order.size() && order[end].yn == order[i].yn &&
               jg.EntLine[order[end].no].CrvNo == l.CrvNo)
            ++end;
        PaintPolylineBlock(jg, order, i, end, out);
        return static_cast<int>(end - i);
    }
    int operator()(const TJwwEntCircle &c) const {
        if (c.cr > 0) out.Circle({c.cx, c.cy}, c.cr, out.LinePaint(c.att));
        return 1;
    }
    int operator()(const TJwwEntArc &a) const {
        if (!(a.cr > 0) || std::fabs(a.he) <= kNoSize) return 1;
        const EllipseArc arc{{a.cx, a.cy}, a.cr, a.he, a.ka, a.sa, SweepBetween(a.sa, a.ea)};
        out.ArcPath(arc, out.LinePaint(a.att), PrimitiveRole::Arc);
        return 1;
    }
    int operator()(const TJwwEntText &t) const {
        PaintText(jg, t, out);
        return 1;
    }
    int operator()(const TJwwEntPnt &p) const {
        out.Dot({p.px, p.py}, TJGdata::GetColorDisp(p.att.Col));
        return 1;
    }
    int operator()(const TJwwEntMark &m) const {
        PaintMark(jg, m, out);
        return 1;
    }
    int operator()(const TJwwEntDim &d) const {
        out.Mark(Primitive::DimensionStart);
        out.Line({d.lin.x1, d.lin.y1}, {d.lin.x2, d.lin.y2}, out.LinePaint(d.lin.att));
        PaintText(jg, d.txt, out);
        out.Mark(Primitive::DimensionEnd);
        return 1;
    }
    int operator()(const TJwwEntBlk &) const {
        return 1;  // blocks: only their insertion point is known
    }
    int operator()(const TJwwEntSld2 &s) const {
        Paint band = out.SolidPaint(s.att, s.Color);
        band.filled = false;
        band.width = kBandWidth;
        out.Line({s.x1, s.y1}, {s.x2, s.y2}, band, PrimitiveRole::Solid);
        return 1;
    }
    int operator()(const TJwwEntSld3 &s) const {
        PaintPolygon({{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}}, out.SolidPaint(s.att, s.Color),
                     out);
        return 1;
    }
    int operator()(const TJwwEntSld4 &s) const {
        PaintPolygon({{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}, {s.x4, s.y4}},
                     out.SolidPaint(s.att, s.Color), out);
        return 1;
    }
    int operator()(const TJwwEntSldC &s) const {
        PaintSector(s, out);
        return 1;
    }
    int operator()(const TJwwEntSldD &s) const {
        PaintRingSector(s, out);
        return 1;
    }
};

}  // namespace

int PaintEntity(const TJGdata &jg, const std::vector<TJwwEntNo> &order, size_t i, bool grey,
                PrimitiveSink &sink, Primitive &scratch) {
    Emitter out(sink, grey, scratch);
    return VisitRecord(jg, order[i], 1, RecordPainter{jg, order, i, out});
}
