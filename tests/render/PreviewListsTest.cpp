// The preview's picture built in memory: from the bytes the flow hands out, read by the one
// reader, it is the list the picture of the run draws from the file the run wrote; the
// host's data is left holding the selection only, ready for the next build.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Headless.h"
#include "engine/DialogFlow.h"
#include "render/PreviewLists.h"
#include "render/SvgFile.h"
#include "render/SvgTestUtil.h"

namespace {

const std::string kExamples = std::string(CUMDIM_TEST_DATA) + "/../../examples/";

void CopyExample(const TempDir &dir, const std::string &name) {
    for (const char *file : {"JWC_TEMP.TXT", "cumdim.dat"})
        WriteBytes(dir.File(file), ReadBytes(kExamples + name + "/" + file));
}

}  // namespace

TEST(PreviewLists, FromThePreviewsBytesAreThePictureOfTheRunsFile) {
    for (const char *name :
         {"typical", "dimension-entities", "marker-ends", "tilted-axis", "value-rows"}) {
        SCOPED_TRACE(name);
        // The picture as the run without a window leaves it, read back from its file.
        TempDir ran;
        CopyExample(ran, name);
        const ToolPaths ranPaths{U16(ran.Path() + "/"), ran.File16("cumdim.dat")};
        PreviewPicture fromFile(ranPaths.ExchangeFile());
        std::ostringstream err;
        ASSERT_EQ(RunWithoutDialog(ranPaths, u"", err), 0) << err.str();
        fromFile.AddFigure();
        PictureList expected;
        fromFile.Draw(expected);

        // The same from the flow's bytes, twice over one copy of the host's data.
        TempDir shown;
        CopyExample(shown, name);
        DialogFlow flow({U16(shown.Path() + "/"), shown.File16("cumdim.dat")}, u"");
        DialogState state;
        ASSERT_FALSE(flow.Show(state).has_value());
        std::string figure;
        ASSERT_EQ(flow.Preview(state,
                               [&](std::string_view piece) {
                                   figure += piece;
                                   return true;
                               })
                      .kind,
                  OutcomeKind::Done);
        TJGdata host;
        ASSERT_TRUE(host.OpenTempFile(shown.File16("JWC_TEMP.TXT")));
        const int selection = host.EntN;
        const PictureList grey = SelectionPicture(host);
        for (int build = 0; build < 2; ++build) {
            const PictureList drawn = FigurePicture(host, figure);
            EXPECT_EQ(host.EntN, selection);
            ASSERT_EQ(grey.layers.size() + drawn.layers.size(), expected.layers.size());
            for (size_t k = 0; k < expected.layers.size(); ++k) {
                const PictureList::Layer &layer =
                    k < grey.layers.size() ? grey.layers[k] : drawn.layers[k - grey.layers.size()];
                EXPECT_EQ(layer.key, expected.layers[k].key) << k;
                EXPECT_TRUE(layer.primitives == expected.layers[k].primitives) << k;
            }
            BoundsSink bounds;
            expected.Replay(bounds);
            const Box box = PictureExtent(grey, drawn);
            EXPECT_EQ(box.x0, bounds.box.x0);
            EXPECT_EQ(box.y1, bounds.box.y1);
        }
    }
}

TEST(PreviewLists, FigureBytesInEveryEncodingAndLineBreak) {
    // The reader takes the bytes as it takes a file: a mark, CR LF, LF, no final break.
    TJGdata host;
    ReadExchangeLines(host, {"hs 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2", "0 0 10 10"});
    const std::string lines[] = {
        "ly3\r\n1 2 3 4\r\nci 5 5 1\r\n",
        "\xEF\xBB\xBFly3\n1 2 3 4\nci 5 5 1",
        "ly3\r1 2 3 4\rci 5 5 1\r",
    };
    for (const std::string &bytes : lines) {
        const PictureList list = FigurePicture(host, bytes);
        ASSERT_EQ(list.layers.size(), 1u);
        EXPECT_EQ(list.layers[0].key.layer, 3);
        ASSERT_EQ(list.layers[0].primitives.size(), 2u);
        EXPECT_EQ(list.layers[0].primitives[0].b, (Pt{3, 4}));
        EXPECT_EQ(list.layers[0].primitives[1].kind, Primitive::Circle);
        EXPECT_EQ(host.EntN, 1);
    }
    EXPECT_TRUE(FigurePicture(host, "").layers.empty());
}
