// A save seen from outside, as the host or a backup program watching the folder sees it:
// the target is replaced in one step and is never missing, not even for a moment, whether
// the platform's save is called directly or the dialog's close writes both files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DialogFlow.h"
#include "engine/SettingsFile.h"
#include "support/TestUtil.h"

namespace {

const char *ChangeName(FolderWatch::Change change) {
    switch (change) {
        case FolderWatch::Change::Added:
            return "added";
        case FolderWatch::Change::Removed:
            return "removed";
        case FolderWatch::Change::RenamedFrom:
            return "renamed away";
        case FolderWatch::Change::RenamedTo:
            return "renamed into place";
        case FolderWatch::Change::Modified:
            return "modified";
    }
    return "?";
}

std::string Describe(const std::vector<FolderWatch::Event> &events) {
    std::string text;
    for (const auto &e : events) text += e.name + " " + ChangeName(e.change) + "\n";
    return text;
}

// The target never went away and was replaced by a rename each time it was saved.
void ExpectReplacedInPlace(const std::vector<FolderWatch::Event> &events, const std::string &target,
                           int saves) {
    SCOPED_TRACE(target + " in\n" + Describe(events));
    int arrived = 0;
    for (const auto &e : events) {
        if (e.name != target) continue;
        EXPECT_NE(e.change, FolderWatch::Change::Removed);
        EXPECT_NE(e.change, FolderWatch::Change::RenamedFrom);
        if (e.change == FolderWatch::Change::RenamedTo) ++arrived;
    }
    EXPECT_EQ(arrived, saves);
}

// An exchange file with three lines to measure (see the typical example).
const char kExchange[] =
    "hk 0\r\nhs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
    "lg0\r\nly0\r\nlc1\r\nlt1\r\nlw1\r\nhp1 0 1000\r\n"
    "0 0 0 500\r\n2500 0 2500 500\r\n4000 0 4000 500\r\n";

}  // namespace

TEST(SaveFromOutside, ThePlatformSaveNeverLeavesTheTargetMissing) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "old\r\n"));
    FolderWatch watch(dir.Path());
    ASSERT_TRUE(watch.Watching());
    const std::string big(3 << 20, 'x');  // more than one piece of the writer
    EXPECT_TRUE(SaveTextLines(dir.File16("JWC_TEMP.TXT"), {u"new"}, TextEncoding::Ansi));
    EXPECT_TRUE(SaveFilePieces(dir.File16("JWC_TEMP.TXT"), [&](const PiecePut &put) {
        return put(big.substr(0, 1 << 20)) && put(big.substr(1 << 20));
    }));
    const auto events = watch.Events();
    ExpectReplacedInPlace(events, "JWC_TEMP.TXT", 2);
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), big);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST(SaveFromOutside, TheCloseAfterOkReplacesBothFilesInPlace) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), kExchange));
    DialogState written;
    written.ComboBox3 = 0;
    written.CheckBox5 = true;
    SaveDatFile(dir.File16("cumdim.dat"), written);
    const std::string oldSettings = ReadBytes(dir.File("cumdim.dat"));
    ASSERT_FALSE(oldSettings.empty());

    FolderWatch watch(dir.Path());
    ASSERT_TRUE(watch.Watching());
    DialogFlow flow(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, u"");
    DialogState state;
    flow.Show(state);
    ASSERT_FALSE(flow.Check(state).has_value());
    state.Fmx = 123;  // the window was moved
    struct : RunSink {
        void Progress(std::u16string_view) override {}
    } sink;
    flow.RunAndSave(state, sink);
    const auto events = watch.Events();

    ExpectReplacedInPlace(events, "JWC_TEMP.TXT", 1);
    ExpectReplacedInPlace(events, "cumdim.dat", 1);
    EXPECT_NE(ReadBytes(dir.File("JWC_TEMP.TXT")), kExchange);
    EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")).substr(0, 8),
              "\xEF\xBB\xBF"
              "123\r\n");
}
