// Primitives that wait for their drawing: kept on a tape and handed on layer by layer, or
// printed on two threads; either way every field comes through, in order.
#include <gtest/gtest.h>

#include <new>

#include "render/PrimitiveTape.h"
#include "render/RenderTables.h"
#include "render/SvgPrinting.h"
#include "support/TestUtil.h"

namespace {

// One primitive of every kind, with the fields that only some primitives use.
std::vector<Primitive> EveryKind() {
    using P = Primitive;
    std::vector<Primitive> all;
    auto add = [&](P::Kind kind, PrimitiveRole role = PrimitiveRole::Plain) -> Primitive & {
        Primitive &p = all.emplace_back();
        p.kind = kind, p.role = role;
        return p;
    };
    add(P::DimensionStart);
    Primitive &line = add(P::Line);
    line.a = {1.5, -2}, line.b = {1e300, 5e-324},
    line.paint = {.rgb = 0x123456, .dashes = DashPattern(3)};
    Primitive &wide = add(P::Line, PrimitiveRole::Solid);
    wide.paint.width = 3, wide.b = {-0.0, 7};
    Primitive &circle = add(P::Circle);
    circle.a = {10, 20}, circle.r = 0.1, circle.paint = {.rgb = 0xFF, .filled = true, .dashes = {}};
    Primitive &dot = add(P::Dot, PrimitiveRole::Point);
    dot.a = {3, 4}, dot.r = 2.5;
    Primitive &mark = add(P::Path, PrimitiveRole::Mark);
    mark.code = 7;
    PathSteps &steps = mark.path.Set();
    steps.Move({0, 0}), steps.Line({1, 1}), steps.Arc({{2, 2}, 3, 0.5, 30, -45, 270});
    steps.Close(), steps.Move({9, 9}), steps.Arc({{4, 4}, 1, 1, 0, 0, 360});
    Primitive &text = add(P::Text);
    text.text.Set() = {{5, 6}, 90, 300, 250, 10, 1200, u"寸法 2500 \U0001F600"};
    text.paint.filled = true;
    add(P::Text).text.Set() = {};  // an empty text
    add(P::DimensionEnd);
    return all;
}

// The list of a picture whose layers come in runs: three layers in turn, then one run long
// enough to be cut, with every kind of primitive in each run.
PictureList RunsOfLayers() {
    PictureList list;
    const LayerKey keys[] = {{false, 2, 5}, {false, 0, 3}, {true, 0, 0}};
    std::vector<Primitive> every = EveryKind();
    for (int run = 0; run < 7; ++run) {
        list.BeginLayer(keys[run % 3]);
        for (const Primitive &p : every) list.Draw(p);
    }
    Primitive line;
    for (int i = 0; i < 60000; ++i) {
        line.a = {static_cast<double>(i), 1.0 / (i + 1)};
        list.Draw(line);
    }
    return list;
}

// The primitives of each layer in the order they came, layers in drawing order.
PictureList ByLayer(const PictureList &list) {
    PictureList out;
    std::vector<LayerKey> keys;
    for (const PictureList::Layer &layer : list.layers)
        if (std::find(keys.begin(), keys.end(), layer.key) == keys.end()) keys.push_back(layer.key);
    std::stable_sort(keys.begin(), keys.end(), [](const LayerKey &a, const LayerKey &b) {
        return a.selection != b.selection ? a.selection : LayerBefore(a, b);
    });
    for (const LayerKey &key : keys) {
        out.BeginLayer(key);
        for (const PictureList::Layer &layer : list.layers)
            if (layer.key == key)
                for (const Primitive &p : layer.primitives) out.Draw(p);
    }
    return out;
}

void ExpectSameList(const PictureList &got, const PictureList &expected) {
    ASSERT_EQ(got.layers.size(), expected.layers.size());
    for (size_t k = 0; k < got.layers.size(); ++k) {
        EXPECT_EQ(got.layers[k].key, expected.layers[k].key) << k;
        ASSERT_EQ(got.layers[k].primitives.size(), expected.layers[k].primitives.size()) << k;
        for (size_t i = 0; i < got.layers[k].primitives.size(); ++i) {
            const Primitive &a = got.layers[k].primitives[i], &b = expected.layers[k].primitives[i];
            ASSERT_TRUE(a == b) << k << " " << i;
            // A reused primitive must not carry a path or text its kind does not use.
            EXPECT_EQ(static_cast<bool>(a.path), a.kind == Primitive::Path);
            EXPECT_EQ(static_cast<bool>(a.text), a.kind == Primitive::Text);
        }
    }
}

}  // namespace

TEST(PrimitiveTape, HandsOnEachLayerAsItCame) {
    TempDir dir;
    const PictureList list = RunsOfLayers();
    PrimitiveTape tape(dir.File16("out.svg"));
    list.Replay(tape);
    ASSERT_TRUE(tape.Close());
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{});
    const PictureList expected = ByLayer(list);
    PictureList replayed;
    for (const PictureList::Layer &layer : expected.layers)
        ASSERT_TRUE(tape.Replay(layer.key, replayed));
    ExpectSameList(replayed, expected);
    // A layer's bytes are given back as it is handed on: a second time fails, never hands on
    // what the file holds now.
    PictureList again;
    EXPECT_FALSE(tape.Replay(expected.layers.front().key, again));
}

TEST(PrimitiveTape, FailsWhatItCannotKeep) {
    // No file to keep them in, or dashes that are no line type's.
    TempDir dir;
    static constexpr double kOwnDashes[] = {1, 2};
    Primitive own;
    own.paint.dashes = kOwnDashes;
    for (const bool fileMissing : {true, false}) {
        SCOPED_TRACE(fileMissing);
        PrimitiveTape tape(dir.File16(fileMissing ? "missing/out.svg" : "out.svg"));
        RunsOfLayers().Replay(tape);
        if (!fileMissing) tape.Draw(own);
        EXPECT_FALSE(tape.Close());
        PictureList replayed;
        EXPECT_FALSE(tape.Replay({false, 0, 3}, replayed));
    }
}

TEST(SvgPrinting, PrintsTheDocumentTheWriterPrintsAlone) {
    const PictureList list = RunsOfLayers();
    BoundsSink bounds;
    list.Replay(bounds);
    auto document = [&](bool twoThreads) {
        std::string svg;
        SvgWriter writer(bounds.box, u"message", /*sections=*/true, 800,
                         [&svg](std::string_view piece) {
                             svg += piece;
                             return true;
                         });
        if (twoThreads) {
            SvgPrinting printing(writer);
            list.Replay(printing);
            printing.Finish();
        } else {
            list.Replay(writer);
        }
        EXPECT_TRUE(writer.Finish());
        return svg;
    };
    const std::string alone = document(false);
    EXPECT_GT(alone.size(), size_t{3} << 20);  // several pieces and many batches
    EXPECT_TRUE(document(true) == alone);
}

TEST(SvgPrinting, MemoryRunningOutStopsThePainting) {
    // In the first piece the writer hands on, or a later one: the painting side hears of it.
    const PictureList list = RunsOfLayers();
    BoundsSink bounds;
    list.Replay(bounds);
    for (const int pieces : {0, 2}) {
        SCOPED_TRACE(pieces);
        int left = pieces;
        SvgWriter writer(bounds.box, {}, /*sections=*/true, 800, [&left](std::string_view) {
            if (left-- == 0) throw std::bad_alloc();
            return true;
        });
        SvgPrinting printing(writer);
        EXPECT_THROW(
            {
                list.Replay(printing);
                printing.Finish();
            },
            std::bad_alloc);
    }
}
