// The picture model of the end-to-end examples: the selection grey, the figure that the run
// wrote in its own colours, as a list of primitives; the SVG document is exactly that list
// drawn; a figure read in pieces and in several layers is the figure read whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/Headless.h"
#include "render/SvgFile.h"
#include "render/SvgTestUtil.h"

namespace {

const std::string kExamples = std::string(CUMDIM_TEST_DATA) + "/../../examples/";
constexpr int kGrey = 0x999999;
constexpr int kCyan = 0xC0C000;  // line colour 1 on the screen: #00c0c0

// Runs an example without a window in a copy and returns its picture as a list.
PictureList ExampleList(const TempDir &dir, const std::string &name) {
    for (const char *file : {"JWC_TEMP.TXT", "cumdim.dat"})
        WriteBytes(dir.File(file), ReadBytes(kExamples + name + "/" + file));
    const ToolPaths paths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")};
    PreviewPicture picture(paths.ExchangeFile());
    std::ostringstream err;
    EXPECT_EQ(RunWithoutDialog(paths, u"", err), 0) << err.str();
    picture.AddFigure();
    PictureList list;
    picture.Draw(list);
    return list;
}

std::map<Primitive::Kind, int> CountKinds(const std::vector<Primitive> &primitives) {
    std::map<Primitive::Kind, int> counts;
    for (const Primitive &p : primitives) ++counts[p.kind];
    return counts;
}

}  // namespace

TEST(PictureModel, ExamplesGiveTheSelectionGreyAndTheFigureItWrote) {
    using P = Primitive;
    struct Case {
        const char *example;
        std::map<Primitive::Kind, int> figure;
        std::vector<std::u16string> values;
        double angle;
    };
    const Case cases[] = {
        {"typical", {{P::Line, 9}, {P::Circle, 1}, {P::Text, 2}}, {u"2500", u"4000"}, 90},
        {"dimension-entities",
         {{P::Line, 14},
          {P::Circle, 1},
          {P::Text, 3},
          {P::DimensionStart, 3},
          {P::DimensionEnd, 3}},
         {u"1500", u"2500", u"4000"},
         0},
        {"marker-ends",
         {{P::Line, 7}, {P::Text, 3}, {P::Path, 4}},
         {u"1500", u"2500", u"4000"},
         90},
        {"tilted-axis", {{P::Line, 9}, {P::Circle, 1}, {P::Text, 2}}, {u"2500", u"4000"}, 300},
        {"value-rows",
         {{P::Line, 24}, {P::Circle, 1}, {P::Text, 5}},
         {u"1800", u"2000", u"2200", u"2400", u"4500"},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.example);
        TempDir dir;
        const PictureList list = ExampleList(dir, c.example);
        ASSERT_FALSE(list.layers.empty());
        std::vector<Primitive> figure;
        for (const PictureList::Layer &layer : list.layers) {
            for (const Primitive &p : layer.primitives) {
                const bool marker = p.kind == P::DimensionStart || p.kind == P::DimensionEnd;
                if (layer.key.selection && !marker) {
                    EXPECT_EQ(p.paint.rgb, kGrey);
                }
                // A list keeps whatever it is handed: the path or text of a primitive drawn
                // before must not come along.
                EXPECT_EQ(static_cast<bool>(p.path), p.kind == P::Path);
                EXPECT_EQ(static_cast<bool>(p.text), p.kind == P::Text);
                if (!layer.key.selection) figure.push_back(p);
            }
        }
        EXPECT_TRUE(list.layers.front().key.selection);
        // The run draws in the host's current layer: one layer for the figure.
        EXPECT_FALSE(list.layers.back().key.selection);
        EXPECT_EQ(CountKinds(figure), c.figure);
        std::vector<std::u16string> values;
        for (const Primitive &p : figure) {
            if (p.kind == P::Text) {
                values.push_back(p.text->text);
                EXPECT_NEAR(p.text->angle, c.angle, 1e-9);
                EXPECT_EQ(p.text->height, 300);  // 3 mm at 1:100
                EXPECT_TRUE(p.paint.filled);
            } else if (p.kind == P::Line) {
                EXPECT_EQ(p.paint.rgb, kCyan);
                EXPECT_TRUE(p.paint.dashes.empty());
                EXPECT_EQ(p.paint.width, 1);
            }
        }
        EXPECT_EQ(values, c.values);
    }
}

TEST(PictureModel, TheSvgDocumentIsTheListDrawn) {
    for (const char *example : {"typical", "dimension-entities", "marker-ends"}) {
        SCOPED_TRACE(example);
        TempDir dir;
        const PictureList list = ExampleList(dir, example);
        // The same run again, its picture written by the command line's path.
        TempDir again;
        for (const char *file : {"JWC_TEMP.TXT", "cumdim.dat"})
            WriteBytes(again.File(file), ReadBytes(kExamples + std::string(example) + "/" + file));
        std::ostringstream err;
        ASSERT_EQ(RunWithPreview({U16(again.Path() + "/"), again.File16("cumdim.dat")}, u"",
                                 again.File16("out.svg"), err),
                  0);
        BoundsSink bounds;
        list.Replay(bounds);
        std::string svg;
        SvgWriter writer(bounds.box, {}, /*sections=*/true, 800, [&](std::string_view piece) {
            svg += piece;
            return true;
        });
        list.Replay(writer);
        ASSERT_TRUE(writer.Finish());
        EXPECT_EQ(svg, ReadBytes(again.File("out.svg")));
    }
}

namespace {

// Adds the figure to the file after the selection and compares the picture's list with the
// file's entities drawn whole.
void CheckFigureReadWhole(const TempDir &dir, PreviewPicture &picture) {
    const std::string path = dir.File("JWC_TEMP.TXT");
    std::string figure;
    for (int i = 0; i < 140000; ++i) {
        figure += "ly" + std::to_string(i % 3 + 2) + "\r\n";
        figure += std::to_string(i) + " 0 " + std::to_string(i) + " 5\r\n";
    }
    WriteBytes(path, figure);
    picture.AddFigure();
    PictureList pieces;
    picture.Draw(pieces);

    TJGdata whole;
    ReadExchangeLines(whole, {"hs 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2", "ly1", "0 0 10 10"});
    const int selection = whole.EntN;
    TJGdata all;
    all.OpenTempFile(U16(path));
    PictureList expected;
    DrawEntities(whole, 0, selection, /*selection=*/true, expected);
    DrawEntities(all, 0, all.EntN, /*selection=*/false, expected);
    ASSERT_EQ(pieces.layers.size(), 4u);
    ASSERT_EQ(expected.layers.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(pieces.layers[k].key, expected.layers[k].key) << k;
        EXPECT_TRUE(pieces.layers[k].primitives == expected.layers[k].primitives) << k;
    }
    EXPECT_EQ(pieces.layers[3].primitives.size(), 46666u);
}

}  // namespace

TEST(PictureModel, FigureInManyPiecesAndLayersIsTheFigureReadWhole) {
    // A selection, then a "figure" of 140 000 entities in three layers, interleaved, that
    // the picture reads in several pieces; drawn whole, the same file gives the same list,
    // whether the figure waits in a scratch file or, where none can be made, is read again.
    for (const char *scratch : {"", "missing/out.svg"}) {
        SCOPED_TRACE(scratch);
        TempDir dir;
        const std::string path = dir.File("JWC_TEMP.TXT");
        WriteBytes(path, "hs 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2\r\nly1\r\n0 0 10 10\r\n");
        PreviewPicture picture(U16(path), *scratch ? dir.File16(scratch) : u"");
        CheckFigureReadWhole(dir, picture);
    }
}