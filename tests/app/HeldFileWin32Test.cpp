// Windows: another program (a virus scanner, a backup tool) holds one of the two files open
// with some share mode for the whole run. Whichever it is, that file afterwards holds its old
// bytes or its whole new content, the other file is written as usual, and no temporary file
// stays.
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "engine/DialogFlow.h"
#include "engine/SettingsFile.h"
#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace {

const std::string kExample = std::string(CUMDIM_TEST_DATA) + "/../../examples/typical/";

struct Hold {
    const char *name;
    DWORD share;
};
const Hold kHolds[] = {
    {"no sharing", 0},
    {"read", FILE_SHARE_READ},
    {"read and write", FILE_SHARE_READ | FILE_SHARE_WRITE},
    {"delete", FILE_SHARE_DELETE},
    {"read, write and delete", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
};

HANDLE HoldOpen(const std::string &path, DWORD share) {
    const std::u16string wide = U16(path);
    return CreateFileW(reinterpret_cast<const wchar_t *>(wide.c_str()), GENERIC_READ, share,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

ToolPaths PathsOf(const TempDir &dir) {
    return ToolPaths{U16(dir.Path() + "\\"), dir.File16("cumdim.dat")};
}

class NullSink : public RunSink {
public:
    void Progress(std::u16string_view) override {}
};

// The typical example's output, made where nothing is held.
std::string TypicalOutput() {
    TempDir dir;
    WriteBytes(dir.File("JWC_TEMP.TXT"), ReadBytes(kExample + "JWC_TEMP.TXT"));
    WriteBytes(dir.File("cumdim.dat"), ReadBytes(kExample + "cumdim.dat"));
    std::ostringstream err;
    EXPECT_EQ(RunWithoutDialog(PathsOf(dir), u"", err), kHeadlessDone);
    return ReadBytes(dir.File("JWC_TEMP.TXT"));
}

}  // namespace

TEST(HeldFile, ExchangeFileHeldByAnotherProgramIsKeptOrReplacedWhole) {
    const std::string exchange = ReadBytes(kExample + "JWC_TEMP.TXT");
    const std::string settings = ReadBytes(kExample + "cumdim.dat");
    const std::string output = TypicalOutput();
    for (const Hold &h : kHolds) {
        SCOPED_TRACE(h.name);
        TempDir dir;
        WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
        WriteBytes(dir.File("cumdim.dat"), settings);
        HANDLE held = HoldOpen(dir.File("JWC_TEMP.TXT"), h.share);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::ostringstream err;
        const int exit = RunWithoutDialog(PathsOf(dir), u"", err);
        CloseHandle(held);
        // Unreadable (4), not replaceable (3) or replaced (0): never lost.
        const bool readable = (h.share & FILE_SHARE_READ) != 0;
        if (!readable) {
            EXPECT_EQ(exit, kHeadlessNotRun);
        } else if (!(h.share & FILE_SHARE_DELETE)) {
            EXPECT_EQ(exit, kHeadlessNotSaved);
        }
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), exit == kHeadlessDone ? output : exchange);
        EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), settings);
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
    }
}

TEST(HeldFile, SettingsFileHeldWhileTheDialogClosesIsKeptOrReplacedWhole) {
    const std::string exchange = ReadBytes(kExample + "JWC_TEMP.TXT");
    const std::string settings = ReadBytes(kExample + "cumdim.dat");
    const std::string output = TypicalOutput();
    for (const Hold &h : kHolds) {
        SCOPED_TRACE(h.name);
        TempDir dir;
        WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
        WriteBytes(dir.File("cumdim.dat"), settings);
        DialogFlow flow(PathsOf(dir), u"");
        DialogState state;
        ASSERT_FALSE(flow.Show(state).has_value());  // the dialog goes on
        state.Fmx = 321;  // the window was moved: the settings file would change
        HANDLE held = HoldOpen(dir.File("cumdim.dat"), h.share);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        NullSink sink;
        EXPECT_EQ(flow.RunAndSave(state, sink).kind, OutcomeKind::Done);
        CloseHandle(held);
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), output);
        const std::string now = ReadBytes(dir.File("cumdim.dat"));
        if (!(h.share & FILE_SHARE_DELETE)) {
            EXPECT_EQ(now, settings);
        }
        EXPECT_TRUE(now == settings || now.find("\xEF\xBB\xBF"
                                                "321\r\n") == 0)
            << now;
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"JWC_TEMP.TXT", "cumdim.dat"}));
    }
}
