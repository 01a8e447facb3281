// The run without a window: the bundled example and its exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/DimTestUtil.h"
#include "app/Headless.h"
#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// The example folder is found relative to the test data folder that the build defines.
const std::string kExample = std::string(CUMDIM_TEST_DATA) + "/../../examples/typical/";

// LoadTextLines stores the encoding it detected through `encoding`; the lines come back as UTF-8
// so they can be compared with TypicalRunOutput.
std::vector<std::string> LoadLines(const std::string &path, TextEncoding *encoding) {
    std::vector<std::u16string> lines;
    LoadTextLines(U16(path), &lines, encoding);
    std::vector<std::string> out;
    for (const auto &line : lines) out.push_back(U8(line));
    return out;
}

// A settings file as bytes: a UTF-8 byte order mark, then each line ended by CRLF.
std::string DatBytes(const std::vector<std::string> &lines) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string &line : lines) bytes += line + "\r\n";
    return bytes;
}

// The exit code stays -1 until a run sets it.
struct RunEnd {
    int exit = -1;
    std::string err;
};

// The folder is passed with a trailing "/" and the settings file inside it; everything written to
// the error stream is captured.
RunEnd RunIn(const TempDir &dir, std::u16string_view arg = u"") {
    std::ostringstream err;
    RunEnd o;
    o.exit = RunWithoutDialog(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, arg, err);
    o.err = err.str();
    return o;
}

}  // namespace

// Runs on copies of the bundled example's two files, so the example itself is never written to.
TEST(RunWithoutDialog, BundledExampleGivesTheTypicalRun) {
    TempDir dir;
    const std::string exchange = ReadBytes(kExample + "JWC_TEMP.TXT");
    const std::string settings = ReadBytes(kExample + "cumdim.dat");
    ASSERT_FALSE(exchange.empty());
    ASSERT_FALSE(settings.empty());
    WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
    WriteBytes(dir.File("cumdim.dat"), settings);

    const RunEnd o = RunIn(dir);
    EXPECT_EQ(o.exit, kHeadlessDone);
    EXPECT_EQ(o.err, "");
    // Starting from Utf8 shows that LoadLines overwrote the value with what it detected.
    TextEncoding encoding = TextEncoding::Utf8;
    const std::vector<std::string> lines = LoadLines(dir.File("JWC_TEMP.TXT"), &encoding);
    EXPECT_EQ(encoding, TextEncoding::Ansi);  // read without a mark, written back so
    EXPECT_EQ(lines, TypicalRunOutput());
    // The first five bytes show the output starts directly with its first line, with no byte order
    // mark, and uses CRLF line ends.
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")).substr(0, 5), "lg0\r\n");
    EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), settings);  // only read
}

// A single measured point: the run must stop with its message and leave the exchange file byte for
// byte as it was.
TEST(RunWithoutDialog, TooFewPointsPrintsTheMessageAndKeepsTheFile) {
    TempDir dir;
    const std::string exchange = "hp1 0 1000\r\n0 0 0 500\r\n";
    WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
    WriteBytes(dir.File("cumdim.dat"), ReadBytes(kExample + "cumdim.dat"));
    const RunEnd o = RunIn(dir);
    EXPECT_EQ(o.exit, kHeadlessTooFewPoints);
    EXPECT_EQ(o.err, "寸法線を作図するには計測点が２つ以上必要です。\n");
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
}

TEST(RunWithoutDialog, FailedCheckPrintsItsMessageAndWritesNothing) {
    struct Case {
        const char *name;
        bool withSettings;
        int line;
        const char *text;
        const char *err;
    };
    const Case cases[] = {
        // Without a settings file no text style is chosen.
        {"no settings file", false, 0, "", "寸法値の文字種類を指定して下さい\n"},
        {"arrow angle 180", true, 14, "180", "矢印の角度を入力して下さい\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string exchange = ReadBytes(kExample + "JWC_TEMP.TXT");
        WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
        if (c.withSettings) {
            // Twenty-eight settings lines; the case's line index is overwritten before the file is
            // written.
            std::vector<std::string> lines = {"50",  "50", "0", "0", "0",  "3", "2", "1", "",  "",
                                              "0.5", "2",  "2", "3", "15", "3", "0", "0", "0", "0",
                                              "0",   "0",  "0", "1", "0",  "0", "0", "0"};
            lines[static_cast<size_t>(c.line)] = c.text;
            WriteBytes(dir.File("cumdim.dat"), DatBytes(lines));
        }
        const RunEnd o = RunIn(dir);
        EXPECT_EQ(o.exit, kHeadlessCheckFailed);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
        // The settings file is read only, and no run creates one where it was absent.
        EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")).empty(), !c.withSettings);
    }
}

// Runs against an empty folder, or one holding a folder where the exchange file should be; the
// error must name the full path, the exit must be kHeadlessNotRun, and the folder's entries must
// stay unchanged.
TEST(RunWithoutDialog, MissingOrUnreadableExchangeFileIsSaidBeforeAnyCheck) {
    // No settings file either: the check of the text style would fail first if the run
    // looked at the settings before the exchange file.
    struct Case {
        const char *name;
        bool folderInstead;
    };
    for (const Case c : {Case{"missing", false}, Case{"a folder of that name", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.folderInstead) {
            ASSERT_TRUE(fs::create_directory(dir.File("JWC_TEMP.TXT")));
        }
        const std::vector<std::string> before = Entries(dir.Path());
        const RunEnd o = RunIn(dir);
        EXPECT_EQ(o.exit, kHeadlessNotRun);
        EXPECT_EQ(o.err, "cumdim: " + dir.Path() + "/JWC_TEMP.TXT is missing or cannot be read\n");
        EXPECT_EQ(Entries(dir.Path()), before);
    }
}

// All cases share one folder, and their order matters: the first two run before the exchange file
// exists, and the file written for the third case stays for the fourth. MessageOut picks the
// language of the tool's own messages only.
TEST(RunWithoutDialog, ItsOwnMessagesComeInTheChosenLanguage) {
    // The design's own texts (the checks, too few points) stay as they are in both.
    struct Case {
        Language language;
        bool withExchange;
        std::string want;
    };
    TempDir dir;
    const std::string file = dir.Path() + "/JWC_TEMP.TXT";
    const Case cases[] = {
        {Language::English, false, "cumdim: " + file + " is missing or cannot be read\n"},
        {Language::Japanese, false, "cumdim: " + file + " がないか、読み込めません\n"},
        {Language::English, true, "寸法値の文字種類を指定して下さい\n"},
        {Language::Japanese, true, "寸法値の文字種類を指定して下さい\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.want);
        if (c.withExchange) WriteBytes(file, ReadBytes(kExample + "JWC_TEMP.TXT"));
        std::ostringstream err;
        const int exit =
            RunWithoutDialog(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, u"",
                             MessageOut(err, c.language));
        EXPECT_EQ(exit, c.withExchange ? kHeadlessCheckFailed : kHeadlessNotRun);
        EXPECT_EQ(err.str(), c.want);
    }
}

TEST(RunWithoutDialog, ControlCharactersOfPrefixAndSuffixReachTheHostAsSpaces) {
    // The settings file is another program's input too: a NUL or 0x1A in the prefix must
    // not reach the host, which could stop reading there. Lines 8 and 9 are prefix and suffix.
    auto runWith = [](const std::string &prefix, const std::string &suffix) {
        TempDir dir;
        WriteBytes(dir.File("JWC_TEMP.TXT"), ReadBytes(kExample + "JWC_TEMP.TXT"));
        std::string settings = ReadBytes(kExample + "cumdim.dat");
        const std::string emptyPair = "\r\n\r\n\r\n";  // the ends of lines 7, 8 and 9
        const size_t at = settings.find(emptyPair);
        EXPECT_NE(at, std::string::npos);
        settings.replace(at, emptyPair.size(), "\r\n" + prefix + "\r\n" + suffix + "\r\n");
        WriteBytes(dir.File("cumdim.dat"), settings);
        EXPECT_EQ(RunIn(dir).exit, kHeadlessDone);
        return ReadBytes(dir.File("JWC_TEMP.TXT"));
    };
    // The explicit length 6 keeps the embedded NUL. Each control byte, the tab included, becomes
    // one space: "<", NUL, 0x01, tab, 0x1A, ">" gives "<    >", and 0x1F, 0x7F, "!" gives "  !".
    const std::string controls = runWith(std::string("<\0\x01\t\x1A>", 6), "\x1F\x7F!");
    const std::string spaces = runWith("<    >", "  !");
    EXPECT_EQ(controls, spaces);
    // Without this check, two runs that both dropped the prefix would still compare equal.
    EXPECT_NE(spaces.find("<    >"), std::string::npos);
}

// Removes every write permission from the exchange file; the run must report it, leave its bytes
// alone and leave no other file behind.
TEST(RunWithoutDialog, ReadOnlyExchangeFileIsKeptAndSaidSo) {
    TempDir dir;
    const std::string exchange = ReadBytes(kExample + "JWC_TEMP.TXT");
    WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
    WriteBytes(dir.File("cumdim.dat"), ReadBytes(kExample + "cumdim.dat"));
    fs::permissions(FsPath(dir.File("JWC_TEMP.TXT")),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const RunEnd o = RunIn(dir);
    EXPECT_EQ(o.exit, kHeadlessNotSaved);
    EXPECT_EQ(o.err,
              "cumdim: " + dir.Path() + "/JWC_TEMP.TXT is read-only and was left as it was\n");
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exchange);
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
    // Write permission is restored so the temporary folder can be removed.
    fs::permissions(FsPath(dir.File("JWC_TEMP.TXT")), fs::perms::owner_write,
                    fs::perm_options::add);
}

// A first run in a plain folder gives the reference output that every case must reproduce.
TEST(RunWithoutDialog, FolderOfAnotherSystemGivesTheSameRun) {
    // Names in lower case (as a FAT stick may show them) and folder names that are not
    // UTF-8: found as on Windows, and the typical run's bytes written back into them.
    TempDir reference;
    WriteBytes(reference.File("JWC_TEMP.TXT"), ReadBytes(kExample + "JWC_TEMP.TXT"));
    WriteBytes(reference.File("cumdim.dat"), ReadBytes(kExample + "cumdim.dat"));
    ASSERT_EQ(RunIn(reference).exit, kHeadlessDone);
    const std::string output = ReadBytes(reference.File("JWC_TEMP.TXT"));
    struct Case {
        const char *name;
        std::string folder;
        std::string exchange;
        std::string settings;
    };
    const Case cases[] = {
        {"lower-case names", "", "jwc_temp.txt", "CUMDIM.DAT"},
#ifndef _WIN32
        {"a folder name in code page 932", "\x97\xDD\x90\x69", "JWC_TEMP.TXT", "cumdim.dat"},
#endif
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string folder = c.folder.empty() ? dir.Path() : dir.File(c.folder);
        if (!c.folder.empty()) {
            ASSERT_TRUE(fs::create_directory(FsPath(folder)));
        }
        WriteBytes(folder + "/" + c.exchange, ReadBytes(kExample + "JWC_TEMP.TXT"));
        WriteBytes(folder + "/" + c.settings, ReadBytes(kExample + "cumdim.dat"));
        std::ostringstream err;
        // The paths always name "cumdim.dat", so the run must find a settings file stored under
        // another case; PathFromSystem turns the folder's system bytes into the path the run uses.
        const std::u16string folder16 = PathFromSystem(folder + "/");
        EXPECT_EQ(RunWithoutDialog(ToolPaths{folder16, folder16 + u"cumdim.dat"}, u"", err),
                  kHeadlessDone);
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(ReadBytes(folder + "/" + c.exchange), output);
        // Exactly two entries show that nothing new was created under the name the paths give.
        EXPECT_EQ(Entries(folder).size(), 2u);  // the same two files, however they are named
    }
}

TEST(RunWithoutDialog, SmallBlocksGiveTheSameRun) {
    // Both files handed in from memory and the figure saved into it, once with the product's
    // blocks and pieces and once with small ones: block ends must not show in the result.
    struct Run {
        int exit = -1;
        std::string err, saved;
    };
    // Reads both files from memory, handing the settings for the settings path and the exchange
    // text for any other path, and collects what is saved in `r.saved`.
    const auto run = [](const std::string &exchange, const std::string &settings,
                        std::u16string_view arg, const BlockSizes &blocks) {
        const ToolPaths paths{u"/in-memory/", u"/in-memory/cumdim.dat"};
        const FileReader read = [&](const std::u16string &path,
                                    const std::function<void(std::string_view)> &take) {
            take(path == paths.datFile ? settings : exchange);
            return true;
        };
        Run r;
        const TextFileSaver save = [&r](const std::u16string &, const ContentWriter &write) {
            // Each save starts over, so only the last save is compared.
            r.saved.clear();
            return write([&r](std::string_view piece) {
                r.saved.append(piece);
                return true;
            });
        };
        std::ostringstream err;
        r.exit = RunWithoutDialog(paths, arg, err, save, FastRunSteps(), read, blocks);
        r.err = err.str();
        return r;
    };
    const std::string examples = std::string(CUMDIM_TEST_DATA) + "/../../examples/";
    struct Case {
        std::string name, exchange, settings;
    };
    std::vector<Case> cases;
    for (const char *name :
         {"dimension-entities", "marker-ends", "tilted-axis", "typical", "value-rows"}) {
        cases.push_back({name, ReadBytes(examples + name + "/JWC_TEMP.TXT"),
                         ReadBytes(examples + name + "/cumdim.dat")});
    }
    // A generated exchange file with 2100 groups of every kind, used with the typical settings.
    cases.push_back({"2100 groups of every kind", ManyEntityExchangeFile(2100),
                     ReadBytes(examples + "typical/cumdim.dat")});
    // Sizes of 1 put a boundary after every record, piece, entity and point; the second set gives
    // uneven boundaries.
    constexpr BlockSizes kSmallBlocks[] = {
        {.records = 1, .streamPiece = 1, .pieceEntities = 1, .gatheredPoints = 1},
        {.records = 7, .streamPiece = 100, .pieceEntities = 3, .gatheredPoints = 5},
    };
    for (const Case &c : cases) {
        for (const std::u16string_view arg : {u"", u"1"}) {
            SCOPED_TRACE(c.name + (arg.empty() ? "" : ", indicated points"));
            ASSERT_FALSE(c.exchange.empty());
            const Run product = run(c.exchange, c.settings, arg, BlockSizes{});
            // Only the run without an argument must finish as kHeadlessDone; with indicated
            // points, the small-block runs only have to match the product run's exit, messages and
            // saved bytes.
            if (arg.empty()) {
                EXPECT_EQ(product.exit, kHeadlessDone);
            }
            for (const BlockSizes &blocks : kSmallBlocks) {
                SCOPED_TRACE(testing::Message() << "blocks of " << blocks.records << " records");
                const Run small = run(c.exchange, c.settings, arg, blocks);
                EXPECT_EQ(small.exit, product.exit);
                EXPECT_EQ(small.err, product.err);
                EXPECT_EQ(small.saved, product.saved);
            }
        }
    }
}
