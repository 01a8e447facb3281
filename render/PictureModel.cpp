// The picture model: entities grouped into layers and painted into primitives, their extent,
// and the list that keeps them.
#include "render/PictureModel.h"

#include <cmath>
#include <numbers>

#include "exchange/JwwGaibu.h"
#include "exchange/RecordKinds.h"
#include "render/EntityPainter.h"

namespace {

// One layer group and layer, with its entries in the order they were met.
struct Run {
    LayerKey key;
    std::vector<TJwwEntNo> entries;
};

// The entries sorted stably into runs of one layer group and layer, file order kept within
// each run.
std::vector<Run> LayerRuns(const TJGdata &jg, int from, int to, bool selection,
                           const LayerKey *only) {
    std::vector<Run> runs;
    Run *last = nullptr;
    for (int i = from; i < to; ++i) {
        const TJwwEntAttr &att = EntityAttr(jg, jg.EntNo[i]);
        const LayerKey key{selection, att.LGrp, att.Lay};
        if (only && !(key == *only)) continue;
        // Entries that follow one another in the same layer reuse the cached run. Any other entry
        // searches all runs, so a layer met again later joins its earlier run. The insert may
        // reallocate the vector, which is why `last` is taken again from the returned iterator.
        if (!last || !(last->key == key)) {
            auto run =
                std::find_if(runs.begin(), runs.end(), [&](const Run &r) { return r.key == key; });
            if (run == runs.end()) run = runs.insert(runs.end(), Run{key, {}});
            last = &*run;
        }
        last->entries.push_back(jg.EntNo[i]);
    }
    // The stable sort keeps first-seen order among equal keys. Every key in one call shares
    // `selection`, so group and then layer decide: (2,1), (1,5), (2,0) become (1,5), (2,0), (2,1).
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run &a, const Run &b) { return LayerBefore(a.key, b.key); });
    return runs;
}

// The four corners of a text's box.
void TextCorners(const TextRun &t, Pt out[4]) {
    // Degrees become radians. `along` is the baseline, `length` long; `up` is it turned a quarter
    // counter-clockwise, `height` long. For angle 90, length 10 and height 2, they are (0,10) and
    // (-2,0).
    const double a = t.angle * (std::numbers::pi / 180);
    const Pt along{std::cos(a) * t.length, std::sin(a) * t.length};
    const Pt up{-std::sin(a) * t.height, std::cos(a) * t.height};
    out[0] = t.base;
    out[1] = {t.base.x + along.x, t.base.y + along.y};
    out[2] = {out[1].x + up.x, out[1].y + up.y};
    out[3] = {t.base.x + up.x, t.base.y + up.y};
}

}  // namespace

void DrawEntities(const TJGdata &jg, int from, int to, bool selection, PrimitiveSink &sink,
                  const LayerKey *only) {
    Primitive scratch;
    for (const Run &run : LayerRuns(jg, from, to, selection, only)) {
        sink.BeginLayer(run.key);
        // The loop advances by the count of entries that PaintEntity returns.
        for (size_t i = 0; i < run.entries.size();)
            i += static_cast<size_t>(PaintEntity(jg, run.entries, i, selection, sink, scratch));
    }
}

void Box::Add(Pt p) {
    // A NaN or infinite coordinate is skipped, so it cannot widen the box.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
}

void BoundsSink::Draw(const Primitive &p) {
    switch (p.kind) {
        case Primitive::Line:
            box.Add(p.a), box.Add(p.b);
            return;
        case Primitive::Circle:
            // A circle counts by its square, centre ± r on each axis.
            box.Add({p.a.x - p.r, p.a.y - p.r}), box.Add({p.a.x + p.r, p.a.y + p.r});
            return;
        case Primitive::Dot:
            box.Add(p.a);
            return;
        case Primitive::Path:
            for (const PathStep &s : p.path->steps) {
                if (s.kind != PathStep::Arc) {
                    if (s.kind != PathStep::Close) box.Add(s.to);
                    continue;
                }
                // The loop takes kSamples + 1 points, both ends included. A sweep of 360 gives one
                // every 5 degrees, so an extreme falling between two samples is slightly
                // undercounted.
                constexpr int kSamples = 72;  // fine enough for a margin of a few per cent
                const EllipseArc &arc = p.path->ArcOf(s);
                for (int k = 0; k <= kSamples; ++k)
                    box.Add(ArcPoint(arc, arc.start + arc.sweep * k / kSamples));
            }
            return;
        case Primitive::Text: {
            Pt corners[4];
            TextCorners(*p.text, corners);
            for (const Pt &c : corners) box.Add(c);
            return;
        }
        // Dimension markers carry no geometry.
        case Primitive::DimensionStart:
        case Primitive::DimensionEnd:
            return;
    }
}

void PictureList::BeginLayer(const LayerKey &key) {
    // A key repeated right after itself continues the last layer rather than opening a new one.
    if (layers.empty() || !(layers.back().key == key)) layers.push_back({key, {}});
}

void PictureList::Replay(PrimitiveSink &sink) const {
    for (const Layer &layer : layers) {
        sink.BeginLayer(layer.key);
        for (const Primitive &p : layer.primitives) sink.Draw(p);
    }
}
