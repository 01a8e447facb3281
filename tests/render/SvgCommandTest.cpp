// The picture from the command line: --svg OUT FILE, the preview of a run without a window,
// the error cases, and a real renderer drawing the result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/SvgCommand.h"
#include "render/SvgFile.h"
#include "render/SvgTestUtil.h"

namespace {

// Each example folder sits two levels above the test data folder and holds the JWC_TEMP.TXT and
// cumdim.dat that CopyExample copies.
const std::string kExamples = std::string(CUMDIM_TEST_DATA) + "/../../examples/";

// A parse failure is recorded without stopping the test, and the document is still returned, so
// later queries on it find nothing and fail one by one.
pugi::xml_document Parse(const std::string &path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(path.c_str());
    EXPECT_EQ(result.status, pugi::status_ok) << path << ": " << result.description();
    return doc;
}

// A copy of an example folder in a fresh temporary folder.
void CopyExample(const TempDir &dir, const std::string &name) {
    // An empty read ends this helper with a failure that names the example and the file.
    for (const char *file : {"JWC_TEMP.TXT", "cumdim.dat"}) {
        const std::string bytes = ReadBytes(kExamples + name + "/" + file);
        ASSERT_FALSE(bytes.empty()) << name << "/" << file;
        WriteBytes(dir.File(file), bytes);
    }
}

// The tool gets the temporary folder with a trailing slash and the copied cumdim.dat, both as
// UTF-16.
ToolPaths Paths(const TempDir &dir) {
    return ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")};
}

// The picture of a run whose save failed: the selection's `lines` lines, no figure, and
// the message naming the file not written, which it returns.
std::string ExpectSelectionAndNotWritten(const TempDir &dir, size_t lines) {
    const pugi::xml_document doc = Parse(dir.File("out.svg"));
    EXPECT_EQ(doc.select_nodes("//g[@class='selection']//line").size(), lines);
    EXPECT_FALSE(doc.select_node("//g[@class='figure']"));
    // With no message element the node is null, and pugixml gives an empty string for its value,
    // so the EndsWith check below fails instead of the test crashing.
    const std::string message = doc.select_node("//text[@class='message']").node().child_value();
    EXPECT_THAT(message, testing::EndsWith("JWC_TEMP.TXT could not be written"));
    return message;
}

// Runs headless with an empty second argument and writes the picture to out.svg; what the run
// prints is collected in a local stream and handed back only when err is given.
int Preview(const TempDir &dir, std::string *err = nullptr) {
    std::ostringstream stream;
    const int exit = RunWithPreview(Paths(dir), u"", dir.File16("out.svg"), stream);
    if (err) *err = stream.str();
    return exit;
}

}  // namespace

TEST(SvgCommandLine, ChoosesTheFileOrThePreview) {
    struct Case {
        std::vector<std::u16string> args;
        ToolAction action;
        const char *svg;
        const char *first;
    };
    // --svg takes its file from the next argument or after '='. With no further file it is an
    // error unless --no-dialog comes first, and then a later argument becomes the first one.
    // --dump alongside --svg is an error, and --help wins over --svg.
    const Case cases[] = {
        {{u"--svg", u"a.svg", u"JWC_TEMP.TXT"}, ToolAction::Svg, "a.svg", "JWC_TEMP.TXT"},
        {{u"x.txt", u"--svg=b.svg"}, ToolAction::Svg, "b.svg", "x.txt"},
        {{u"--no-dialog", u"--svg", u"p.svg"}, ToolAction::NoDialog, "p.svg", ""},
        {{u"--no-dialog", u"--svg", u"p.svg", u"1"}, ToolAction::NoDialog, "p.svg", "1"},
        {{u"--svg", u"a.svg"}, ToolAction::Error, "a.svg", ""},
        {{u"--svg"}, ToolAction::Error, "", ""},
        {{u"--svg="}, ToolAction::Error, "", ""},
        {{u"--svg", u"a.svg", u"--dump", u"f"}, ToolAction::Error, "a.svg", ""},
        {{u"--svg", u"a.svg", u"f", u"--help"}, ToolAction::Help, "a.svg", "f"},
    };
    for (const Case &c : cases) {
        std::string trace;
        // The arguments joined by spaces name the failing case in the trace.
        for (const auto &a : c.args) trace += U8(a) + " ";
        SCOPED_TRACE(trace);
        const CommandLine cl = ParseCommandLine(c.args);
        EXPECT_EQ(cl.action, c.action);
        // Error cases check only the action.
        if (c.action == ToolAction::Error) continue;
        EXPECT_EQ(U8(cl.svgFile), c.svg);
        EXPECT_EQ(U8(cl.firstArg), c.first);
    }
    EXPECT_THAT(UsageText(), testing::HasSubstr("--svg OUT"));
}

TEST(DrawExchangeFile, DrawsEveryEncodingTheReaderTakes) {
    // Both the code page 932 sample and the UTF-8 sample must end with 0, print nothing, and leave
    // at least one element inside a layer group.
    for (const char *name : {"exchange_sample_932.txt", "exchange_sample_utf8.txt"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        std::ostringstream err;
        EXPECT_EQ(DrawExchangeFile(U16(std::string(CUMDIM_TEST_DATA) + "/" + name),
                                   dir.File16("out.svg"), err),
                  0);
        EXPECT_EQ(err.str(), "");
        const pugi::xml_document doc = Parse(dir.File("out.svg"));
        EXPECT_TRUE(doc.select_node("/svg//g[@data-lay]/*"));
    }
}

TEST(DrawExchangeFile, MissingEmptyOrUnwritableGivesAMessageAndOne) {
    TempDir dir;
    WriteBytes(dir.File("empty.txt"), "");
    WriteBytes(dir.File("hq.txt"), "hq\r\nhk 0\r\n");
    WriteBytes(dir.File("line.txt"), "0 0 10 10\r\n");
    struct Case {
        std::string in, out, message;
    };
    // A missing file and a folder fail to read. An empty file and one holding only the hq and hk
    // header lines have nothing to draw. A single line aimed at a folder that does not exist fails
    // at the write.
    const Case cases[] = {
        {dir.File("missing.txt"), dir.File("a.svg"), "cannot read"},
        {dir.Path(), dir.File("a.svg"), "cannot read"},
        {dir.File("empty.txt"), dir.File("a.svg"), "nothing to draw"},
        {dir.File("hq.txt"), dir.File("a.svg"), "nothing to draw"},
        {dir.File("line.txt"), dir.File("no-folder/a.svg"), "could not be written"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in + " -> " + c.out);
        std::ostringstream err;
        EXPECT_EQ(DrawExchangeFile(U16(c.in), U16(c.out), err), 1);
        EXPECT_THAT(err.str(), testing::HasSubstr(c.message));
        // No failure case may leave an output file behind.
        EXPECT_FALSE(FileExists(U16(c.out)));
    }
}

TEST(PreviewPicture, TypicalRunShowsTheSelectionAndTheFigure) {
    TempDir dir;
    CopyExample(dir, "typical");
    ASSERT_EQ(Preview(dir), kHeadlessDone);
    const pugi::xml_document doc = Parse(dir.File("out.svg"));
    EXPECT_EQ(doc.select_nodes("//g[@class='selection']//line").size(), 3u);
    // Three extension lines, two dimension lines, four arrow strokes; the start circle and
    // the two values of text style 3 (height 3 mm at scale 100) reading upward.
    EXPECT_EQ(doc.select_nodes("//g[@class='figure']//line").size(), 9u);
    EXPECT_EQ(doc.select_nodes("//g[@class='figure']//circle").size(), 1u);
    const pugi::xpath_node_set texts = doc.select_nodes("//g[@class='figure']//text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(texts[0].node().child_value(), "2500");
    EXPECT_EQ(Num(texts[0].node(), "font-size"), 300);
    // The transform reads x, y, rotation, x scale and y scale; the y scale of -1 stands against
    // the picture's turned-over y axis.
    EXPECT_THAT(Numbers(texts[1].node().attribute("transform").value()),
                testing::ElementsAre(4150, 1250, 90, 1, -1));
    // A finished run draws no message.
    EXPECT_FALSE(doc.select_node("//text[@class='message']"));
}

TEST(PreviewPicture, TooFewPointsShowsTheSelectionAndTheMessage) {
    TempDir dir;
    CopyExample(dir, "typical");
    // One line after an hp1 header gives too few points, so the run stops with
    // kHeadlessTooFewPoints and the selection holds just that line.
    WriteBytes(dir.File("JWC_TEMP.TXT"), "hp1 0 1000\r\n0 0 0 500\r\n");
    std::string err;
    ASSERT_EQ(Preview(dir, &err), kHeadlessTooFewPoints);
    const pugi::xml_document doc = Parse(dir.File("out.svg"));
    EXPECT_EQ(doc.select_nodes("//g[@class='selection']//line").size(), 1u);
    EXPECT_FALSE(doc.select_node("//g[@class='figure']"));
    const pugi::xml_node message = doc.select_node("//text[@class='message']").node();
    ASSERT_TRUE(message);
    // The picture's message is the printed error without its trailing newline.
    EXPECT_EQ(std::string(message.child_value()) + "\n", err);
}

TEST(PreviewPicture, FailedSaveShowsTheSelectionAndWhichFileWasNotWritten) {
    TempDir dir;
    CopyExample(dir, "typical");
    // This saver reports failure without writing anything.
    const TextFileSaver failingSave = [](const std::u16string &, const ContentWriter &) {
        return false;
    };
    std::ostringstream err;
    ASSERT_EQ(RunWithPreview(Paths(dir), u"", dir.File16("out.svg"), err, failingSave),
              kHeadlessNotSaved);
    const std::string message = ExpectSelectionAndNotWritten(dir, 3);
    // The same message that names the unwritten file also goes to the error stream.
    EXPECT_THAT(err.str(), testing::HasSubstr(message));
}

// The picture reads the figure's extent from the save as the run writes it: the same bytes
// as a picture that reads the saved file afterwards, for the examples and for a figure of
// several pieces in two layer groups; and the same again where no scratch file can be made
// for the figure's primitives, which are then read from the file once more to draw them.
TEST(PreviewPicture, ReadingTheSaveDrawsWhatReadingTheFileDraws) {
    std::string many =
        "hk 0\r\nhs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
        "hp1 0 100000\r\n";
    for (int k = 0; k < 12000; ++k) {
        // k % 8000 is 4000 at k = 4000 and 0 at k = 0 and 8000. So layer group 0 layer 0 covers k
        // = 0 to 3999, group 1 layer 2 covers 4000 to 7999, and group 0 layer 0 covers the rest.
        if (k % 4000 == 0) many += k % 8000 ? "lg1\r\nly2\r\n" : "lg0\r\nly0\r\n";
        many += std::to_string(k * 7) + ".25 0 " + std::to_string(k * 7) + ".25 " +
                std::to_string(500 + k % 97) + "\r\n";
    }
    struct Case {
        const char *example;
        std::string exchange;  // instead of the example's
    };
    const Case cases[] = {{"typical", {}},     {"tilted-axis", {}},        {"value-rows", {}},
                          {"marker-ends", {}}, {"dimension-entities", {}}, {"typical", many}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.example + std::string(c.exchange.empty() ? "" : " (many)"));
        // Three separate folders with identical copies, so that no run sees another run's saved
        // file.
        TempDir fromSave, fromFile, withoutScratch;
        for (const TempDir *dir : {&fromSave, &fromFile, &withoutScratch}) {
            CopyExample(*dir, c.example);
            if (!c.exchange.empty()) WriteBytes(dir->File("JWC_TEMP.TXT"), c.exchange);
        }
        // The reference picture is drawn while the run saves.
        ASSERT_EQ(Preview(fromSave), kHeadlessDone);
        const std::string svg = ReadBytes(fromSave.File("out.svg"));
        // A lower bound on the size, so that two equally empty pictures cannot pass as the same.
        EXPECT_GT(svg.size(), 1000u);
        for (const bool scratch : {true, false}) {
            SCOPED_TRACE(scratch ? "read afterwards" : "read afterwards, no scratch file");
            const TempDir &dir = scratch ? fromFile : withoutScratch;
            // The picture is made before the run. It gets an empty second path in the first case
            // and a path inside a missing folder in the second.
            PreviewPicture picture(Paths(dir).ExchangeFile(),
                                   scratch ? std::u16string() : dir.File16("missing/out.svg"));
            std::ostringstream err;
            ASSERT_EQ(RunWithoutDialog(Paths(dir), u"", err), kHeadlessDone);
            // The figure is added only after the run has saved its file.
            picture.AddFigure();
            ASSERT_TRUE(picture.Write(dir.File16("out.svg"), u""));
            // Comparing whole bytes inside EXPECT_TRUE keeps a failure from printing both long
            // texts.
            EXPECT_TRUE(svg == ReadBytes(dir.File("out.svg")));
        }
    }
}

// A save that stops half way: nothing of the part read is drawn.
TEST(PreviewPicture, SaveFailingHalfWayShowsTheSelectionOnly) {
    TempDir dir;
    CopyExample(dir, "typical");
    // Twelve thousand whole-number lines, so the save is written in more than one piece.
    std::string many = "hk 0\r\nhp1 0 100000\r\n";
    for (int k = 0; k < 12000; ++k)
        many += std::to_string(k * 7) + " 0 " + std::to_string(k * 7) + " 500\r\n";
    WriteBytes(dir.File("JWC_TEMP.TXT"), many);
    const TextFileSaver halfSave = [](const std::u16string &path, const ContentWriter &write) {
        return SaveFilePieces(path, [&](const PiecePut &put) {
            int pieces = 0;
            // ++pieces < 2 holds only on the first call. Every later piece is refused before put
            // is reached, so the save fails part way.
            return write([&](std::string_view piece) { return ++pieces < 2 && put(piece); });
        });
    };
    std::ostringstream err;
    ASSERT_EQ(RunWithPreview(Paths(dir), u"", dir.File16("out.svg"), err, halfSave),
              kHeadlessNotSaved);
    // All 12000 lines still show as the selection, but no figure is drawn.
    ExpectSelectionAndNotWritten(dir, 12000);
}

TEST(PreviewPicture, TiltedAxisTurnsTheWholeFigure) {
    TempDir dir;
    CopyExample(dir, "tilted-axis");
    ASSERT_EQ(Preview(dir), kHeadlessDone);
    const pugi::xml_document doc = Parse(dir.File("out.svg"));
    const pugi::xpath_node_set texts = doc.select_nodes("//g[@class='figure']//text");
    ASSERT_FALSE(texts.empty());
    // Beside the extension lines, which run at 120 degrees: turned by half a turn so as
    // not to read upside down.
    for (const pugi::xpath_node &t : texts)
        EXPECT_NEAR(Numbers(t.node().attribute("transform").value())[2], 300, 1e-3);
    const pugi::xml_node line = doc.select_node("//g[@class='figure']//line").node();
    // The first figure line must run from its start toward 120 degrees; stored the other way
    // round, atan2 would give -60 degrees.
    EXPECT_NEAR(std::atan2(Num(line, "y2") - Num(line, "y1"), Num(line, "x2") - Num(line, "x1")),
                120 * M_PI / 180, 1e-4);
}

TEST(PreviewPicture, UnwritablePictureAfterADoneRunGivesThree) {
    TempDir dir;
    CopyExample(dir, "typical");
    std::ostringstream err;
    // The run itself finishes, but the picture cannot be written, so the result is
    // kHeadlessNotSaved.
    EXPECT_EQ(RunWithPreview(Paths(dir), u"", dir.File16("no-folder/out.svg"), err),
              kHeadlessNotSaved);
    EXPECT_THAT(err.str(), testing::HasSubstr("out.svg could not be written"));
}

// Every example's picture and preview, drawn by a real renderer when one is installed.
TEST(SvgRenderer, RsvgConvertDrawsEveryExample) {
    const std::string rsvg = CUMDIM_RSVG_CONVERT;
    // An empty renderer path means none was found, and the test is skipped.
    if (rsvg.empty()) GTEST_SKIP() << "rsvg-convert is not installed";
    for (const char *name : {"typical", "tilted-axis"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        CopyExample(dir, name);
        std::ostringstream err;
        // in.svg is the exchange file alone, and out.svg is the preview of a full run.
        ASSERT_EQ(DrawExchangeFile(dir.File16("JWC_TEMP.TXT"), dir.File16("in.svg"), err), 0);
        ASSERT_EQ(Preview(dir), kHeadlessDone);
        for (const char *svg : {"in.svg", "out.svg"}) {
            // Each path is in single quotes for the shell, and the renderer's stderr goes to a
            // file that can be shown on failure and checked for emptiness.
            const std::string command = "'" + rsvg + "' -o '" + dir.File("out.png") + "' '" +
                                        dir.File(svg) + "' 2>'" + dir.File("rsvg.err") + "'";
            EXPECT_EQ(std::system(command.c_str()), 0) << ReadBytes(dir.File("rsvg.err"));
            // The PNG signature has "PNG" at bytes 1 to 3.
            EXPECT_EQ(ReadBytes(dir.File("out.png")).substr(1, 3), "PNG");
            EXPECT_EQ(ReadBytes(dir.File("rsvg.err")), "");
        }
    }
}
