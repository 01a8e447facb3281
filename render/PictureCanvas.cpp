// Placing the primitives on the window: flattening arcs to the pixel, clipping to a frame a
// little larger than the window (toolkits draw with 32-bit or smaller coordinates), and
// leaving out what lies outside.
#include "render/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kFrame = 16;         // pixels beyond the window that still count as inside
constexpr double kFlatError = 0.2;    // pixels between an arc and its chords at most
constexpr int kMostArcPieces = 4096;  // beyond this a huge arc is drawn coarser
constexpr double kLeastText = 0.5;    // pixels: texts lower than this would be a speck
constexpr double kMostText = 1e5;     // pixels: fonts this high fail, and fill no window

// Frame bounds in window pixels, inclusive on all four sides.
struct Frame {
    double x0, y0, x1, y1;
    bool Inside(Pt p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Clips the segment a-b to the frame (Liang-Barsky); false when nothing is left.
bool ClipSegment(const Frame &f, Pt &a, Pt &b) {
    // t0 and t1 bound the kept part of a→b as fractions of its length; p and q hold one entry per
    // frame edge, in the order left, right, top, bottom.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - f.x0, f.x1 - a.x, a.y - f.y0, f.y1 - a.y};
    for (int k = 0; k < 4; ++k) {
        // A segment parallel to an edge lies wholly outside it when q is negative; otherwise that
        // edge does not limit it.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        // p < 0 means the segment enters across that edge, so t raises the start. For example,
        // a=(-20,0), b=(20,0) against x0=-16 gives p=-40, q=-4, t=0.1, and a becomes (-16,0).
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both new ends are computed from the unclipped start and direction.
    const Pt start = a;
    if (t1 < 1) b = {start.x + t1 * dx, start.y + t1 * dy};
    if (t0 > 0) a = {start.x + t0 * dx, start.y + t0 * dy};
    return true;
}

// One edge of the frame for Sutherland-Hodgman: inside when side(p) >= 0.
template <typename Side, typename Cut>
void ClipRing(std::vector<Pt> &ring, std::vector<Pt> &out, Side side, Cut cut) {
    // Each edge a→b keeps a when a is inside and adds the crossing when the two sides differ; the
    // swap leaves the old storage in out for reuse. An empty ring stays empty.
    out.clear();
    for (size_t i = 0; i < ring.size(); ++i) {
        const Pt &a = ring[i], &b = ring[(i + 1) % ring.size()];
        const bool ina = side(a) >= 0, inb = side(b) >= 0;
        if (ina) out.push_back(a);
        if (ina != inb) out.push_back(cut(a, b));
    }
    ring.swap(out);
}

// Turns each primitive into window points in runs_, with ends_ and closed_ giving each run's end
// index and whether it is closed, then strokes or fills those runs.
class Placer {
public:
    Placer(const PreviewView &view, Canvas &canvas)
        : view_(view),
          canvas_(canvas),
          frame_{-kFrame, -kFrame, view.Width() + kFrame, view.Height() + kFrame} {}

    void Draw(const Primitive &p) {
        switch (p.kind) {
            case Primitive::Line:
                BeginRun();
                runs_.push_back(view_.ToWindow(p.a)), runs_.push_back(view_.ToWindow(p.b));
                EndRun(false);
                return StrokeRuns(p.paint);
            case Primitive::Circle: {
                BeginRun();
                // A circle is flattened as a closed 360-degree arc with flat 1 and no tilt.
                const EllipseArc whole{p.a, p.r, 1, 0, 0, 360};
                AddArc(whole, /*withStart=*/true);
                EndRun(true);
                return p.paint.filled ? FillRuns(p.paint.rgb) : StrokeRuns(p.paint);
            }
            case Primitive::Dot: {
                const Pt c = view_.ToWindow(p.a);
                // A dot is left out only when its whole disc lies outside the frame.
                if (Near(c, p.r)) canvas_.Disc(c, p.r, p.paint.rgb);
                return;
            }
            case Primitive::Path:
                return DrawPath(p);
            case Primitive::Text:
                return DrawText(*p.text, p.paint.rgb);
            // The dimension markers only bracket a group and put nothing on the window.
            case Primitive::DimensionStart:
            case Primitive::DimensionEnd:
                return;
        }
    }

private:
    const PreviewView &view_;
    Canvas &canvas_;
    Frame frame_;
    std::vector<Pt> runs_, piece_, scratch_;  // reused from primitive to primitive
    std::vector<size_t> ends_, closed_;
    // Index in runs_ where the run being built begins.
    size_t runStart_ = 0;

    bool Near(Pt c, double r) const {
        return c.x + r >= frame_.x0 && c.x - r <= frame_.x1 && c.y + r >= frame_.y0 &&
               c.y - r <= frame_.y1;
    }
    void BeginRun() {
        runs_.clear(), ends_.clear(), closed_.clear();
        runStart_ = 0;
    }
    void EndRun(bool closed) {
        // A run with no points since the last end is not recorded, so repeated Move or Close steps
        // leave no empty runs.
        if (runs_.size() == runStart_) return;
        ends_.push_back(runs_.size());
        closed_.push_back(closed);
        runStart_ = runs_.size();
    }
    void AddArc(const EllipseArc &arc, bool withStart) {
        // The largest radius in pixels, taking the flattened axis when flat exceeds 1.
        const double reach = std::fabs(arc.r) * std::max(1.0, std::fabs(arc.flat)) * view_.Scale();
        // The angle in degrees whose chord stays within kFlatError of the curve. At a reach of 100
        // px, acos(0.998) ≈ 0.0632 rad, so the step is about 7.25°, which gives 50 pieces for a
        // full circle.
        const double step = reach > kFlatError
                                ? 2 * std::acos(1 - kFlatError / reach) * 180 / std::numbers::pi
                                : 360;
        const int pieces =
            std::clamp(static_cast<int>(std::ceil(std::fabs(arc.sweep) / step)), 2, kMostArcPieces);
        // When the run already ends at the arc's start, that point is skipped so it is not
        // repeated.
        for (int k = withStart ? 0 : 1; k <= pieces; ++k)
            runs_.push_back(view_.ToWindow(ArcPoint(arc, arc.start + arc.sweep * k / pieces)));
    }
    void DrawPath(const Primitive &p) {
        BeginRun();
        const PathSteps &path = *p.path;
        for (const PathStep &s : path.steps) {
            switch (s.kind) {
                case PathStep::Move:
                    EndRun(false);
                    runs_.push_back(view_.ToWindow(s.to));
                    break;
                case PathStep::Line:
                    runs_.push_back(view_.ToWindow(s.to));
                    break;
                case PathStep::Arc:
                    // An arc supplies its own start point only when it opens a run.
                    AddArc(path.ArcOf(s), /*withStart=*/runs_.size() == runStart_);
                    break;
                case PathStep::Close:
                    EndRun(true);
                    break;
            }
        }
        // Ends the last open run of a path that does not finish with Close.
        EndRun(false);
        return p.paint.filled ? FillRuns(p.paint.rgb) : StrokeRuns(p.paint);
    }

    // Each run cut into its pieces inside the frame.
    void StrokeRuns(const Paint &paint) {
        size_t start = 0;
        for (size_t r = 0; r < ends_.size(); ++r) {
            const size_t end = ends_[r];
            const bool closed = closed_[r];
            const size_t n = end - start;
            bool allInside = true;
            // A run lying wholly inside is stroked in one piece, which keeps its joins and dashes
            // continuous. It is treated as closed only when it has more than two points.
            for (size_t i = start; i < end && allInside; ++i) allInside = frame_.Inside(runs_[i]);
            if (allInside) {
                canvas_.Stroke(std::span(runs_).subspan(start, n), closed && n > 2, paint);
            } else {
                piece_.clear();
                // A closed run has n segments, the last one returning to its first point; an open
                // run has n−1, so a single open point gives none.
                const size_t segments = closed ? n : n - 1;
                for (size_t i = 0; i < segments; ++i) {
                    Pt a = runs_[start + i], b = runs_[start + (i + 1) % n];
                    if (!ClipSegment(frame_, a, b)) continue;
                    // A clipped segment that does not begin where the piece ends starts a new
                    // piece, so parts outside the frame split the stroke.
                    if (!piece_.empty() && !(piece_.back() == a)) Flush(paint);
                    if (piece_.empty()) piece_.push_back(a);
                    piece_.push_back(b);
                }
                Flush(paint);
            }
            start = end;
        }
    }
    void Flush(const Paint &paint) {
        if (piece_.size() >= 2) canvas_.Stroke(piece_, false, paint);
        piece_.clear();
    }

    // Each ring clipped to the frame by its four edges; what is left is filled together.
    void FillRuns(int rgb) {
        piece_.clear();
        // End indices in piece_ of the rings that survive clipping.
        std::vector<size_t> ends;
        size_t start = 0;
        for (size_t end : ends_) {
            std::vector<Pt> ring(runs_.begin() + static_cast<std::ptrdiff_t>(start),
                                 runs_.begin() + static_cast<std::ptrdiff_t>(end));
            start = end;
            const Frame f = frame_;
            // Used only for edges whose ends lie on opposite sides of x, so b.x differs from a.x
            // and the division has a nonzero divisor.
            auto cutX = [](double x) {
                return [x](Pt a, Pt b) {
                    return Pt{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
                };
            };
            auto cutY = [](double y) {
                return [y](Pt a, Pt b) {
                    return Pt{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
                };
            };
            ClipRing(
                ring, scratch_, [&](Pt p) { return p.x - f.x0; }, cutX(f.x0));
            ClipRing(
                ring, scratch_, [&](Pt p) { return f.x1 - p.x; }, cutX(f.x1));
            ClipRing(
                ring, scratch_, [&](Pt p) { return p.y - f.y0; }, cutY(f.y0));
            ClipRing(
                ring, scratch_, [&](Pt p) { return f.y1 - p.y; }, cutY(f.y1));
            // A ring cut down to fewer than three points encloses nothing.
            if (ring.size() < 3) continue;
            piece_.insert(piece_.end(), ring.begin(), ring.end());
            ends.push_back(piece_.size());
        }
        // All rings go to a single fill call, so under the nonzero rule a ring traced in the
        // opposite direction, such as the inner arc of a ring sector, leaves a hole.
        if (!ends.empty()) canvas_.Fill(piece_, ends, rgb);
        piece_.clear();
    }

    void DrawText(const TextRun &t, int rgb) {
        const double height = t.height * view_.Scale();
        // The negated comparison also rejects a NaN height.
        if (!(height >= kLeastText) || height > kMostText || t.text.empty()) return;
        const Pt base = view_.ToWindow(t.base);
        const double length = t.length * view_.Scale();
        // Inside when the circle about its base through its far corner reaches the frame.
        if (!Near(base, std::hypot(length, height))) return;
        canvas_.Text(base, t.angle, height, length, t.text, rgb);
    }
};

}  // namespace

// Layers are drawn in order, and primitives in order within each layer, so later ones cover
// earlier ones.
void PaintPicture(const PictureList &list, const PreviewView &view, Canvas &canvas) {
    Placer placer(view, canvas);
    for (const PictureList::Layer &layer : list.layers)
        for (const Primitive &p : layer.primitives) placer.Draw(p);
}

void PaintProgress::Start(std::initializer_list<const PictureList *> lists) {
    lists_.clear();
    for (const PictureList *list : lists)
        if (list) lists_.push_back(list);
    // Restarts at the first primitive of the first non-null list.
    list_ = layer_ = primitive_ = 0;
}

// Stepping past empty or finished layers and lists uses none of count. Only primitives actually
// drawn reduce it.
bool PaintProgress::Continue(const PreviewView &view, Canvas &canvas, size_t count) {
    Placer placer(view, canvas);
    while (list_ < lists_.size()) {
        const std::vector<PictureList::Layer> &layers = lists_[list_]->layers;
        if (layer_ >= layers.size()) {
            ++list_, layer_ = primitive_ = 0;
            continue;
        }
        const std::vector<Primitive> &primitives = layers[layer_].primitives;
        if (primitive_ >= primitives.size()) {
            ++layer_, primitive_ = 0;
            continue;
        }
        // Stops with the position kept when primitives remain; a finished picture returns true
        // even when count is 0.
        if (count == 0) return false;
        placer.Draw(primitives[primitive_++]);
        --count;
    }
    return true;
}
