// The one picture model: the records turned into primitives whose colours, dashes and sizes
// are settled, handed layer by layer to a sink. The SVG writer and the windows' painters
// draw what they receive and decide nothing of the host's drawing.
#pragma once

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "render/Boxed.h"
#include "render/PictureGeometry.h"

class TJGdata;

/// How a primitive is painted. Dashes and width are in picture pixels: a painter multiplies
/// them by the size of its pixel in drawing units.
struct Paint {
    int rgb = 0;                     ///< packed red + green * 256 + blue * 65536
    bool filled = false;             ///< filled without a stroke instead of stroked
    std::span<const double> dashes;  ///< dash, gap, ...; empty for a solid stroke
    double width = 1;                ///< stroke width
    friend bool operator==(const Paint &a, const Paint &b) {
        return a.rgb == b.rgb && a.width == b.width && a.filled == b.filled &&
               std::equal(a.dashes.begin(), a.dashes.end(), b.dashes.begin(), b.dashes.end());
    }
};

/// What a primitive stands for, for painters that label their elements.
enum class PrimitiveRole : unsigned char { Plain, Polyline, Arc, Mark, Solid, Point };

struct Primitive {
    enum Kind : unsigned char {
        Line,            ///< a to b
        Circle,          ///< centre a, radius r
        Dot,             ///< a point marker: a disc at a of radius r pixels
        Path,            ///< steps: arcs, polylines, markers' parts, filled polygons
        Text,            ///< text
        DimensionStart,  ///< the primitives up to DimensionEnd are one dimension
        DimensionEnd,
    } kind = Line;
    PrimitiveRole role = PrimitiveRole::Plain;
    int code = -1;  ///< Mark: the marker code
    Paint paint;
    Pt a, b;
    double r = 0;
    // Few primitives are paths or texts: the others leave these empty, a pointer each.
    Boxed<PathSteps> path;  ///< Path
    Boxed<TextRun> text;    ///< Text
    friend bool operator==(const Primitive &, const Primitive &) = default;
};

/// The boxes a primitive that is filled again and again gives up: Fit leaves it holding a
/// path only when it is a path and a text only when it is a text, as a painted primitive
/// does, and takes nothing from the heap once both boxes exist.
struct SpareBoxes {
    Boxed<PathSteps> path;
    Boxed<TextRun> text;
    void Fit(Primitive &p) {
        if ((p.kind == Primitive::Path) != static_cast<bool>(p.path)) swap(p.path, path);
        if ((p.kind == Primitive::Text) != static_cast<bool>(p.text)) swap(p.text, text);
    }
};

/// The layer a run of primitives belongs to: the section (the selection under a run's
/// figure, drawn grey, or the drawing itself), the layer group and the layer.
struct LayerKey {
    bool selection = false;
    int group = 0, layer = 0;
    friend bool operator==(const LayerKey &, const LayerKey &) = default;
};

/// The drawing order of layers within a section: layer group, then layer, ascending.
inline bool LayerBefore(const LayerKey &a, const LayerKey &b) {
    return a.group != b.group ? a.group < b.group : a.layer < b.layer;
}

/// Receives the picture: a layer, then its primitives, layer by layer in drawing order
/// (selection first, then layer group and layer ascending). A layer may be begun again
/// right after itself when its primitives come in pieces.
class PrimitiveSink {
public:
    virtual ~PrimitiveSink() = default;
    virtual void BeginLayer(const LayerKey &key) = 0;
    /// The primitive is valid for the call only.
    virtual void Draw(const Primitive &primitive) = 0;
};

/// The order-list entries [from, to) of jg, sorted stably by layer group and layer, as
/// primitives; `selection` draws them grey as the selection. `only`, when given, keeps the
/// entries of that layer group and layer.
void DrawEntities(const TJGdata &jg, int from, int to, bool selection, PrimitiveSink &sink,
                  const LayerKey *only = nullptr);

/// The extent of what the primitives cover; texts by their boxes, arcs by samples.
struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    bool Empty() const { return x0 > x1; }
    void Add(Pt p);
};

class BoundsSink : public PrimitiveSink {
public:
    Box box;
    void BeginLayer(const LayerKey &) override {}
    void Draw(const Primitive &p) override;
};

/// The picture as a list: every layer with its primitives.
struct PictureList : PrimitiveSink {
    struct Layer {
        LayerKey key;
        std::vector<Primitive> primitives;
    };
    std::vector<Layer> layers;
    void BeginLayer(const LayerKey &key) override;
    void Draw(const Primitive &primitive) override {
        layers.back().primitives.push_back(primitive);
    }
    /// Hands the list on, as it came.
    void Replay(PrimitiveSink &sink) const;
};
