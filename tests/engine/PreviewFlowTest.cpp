// The preview's flow with a pane that records what it is handed: opening shows the figure
// the run saves, a change follows, a refused value or too few points show OK's message in
// place of the figure, a closed preview shows nothing more, and no file is written.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/PreviewFlow.h"
#include "support/TestUtil.h"

namespace {

const std::string kExamples = std::string(CUMDIM_TEST_DATA) + "/../../examples/";

class QuietSink : public RunSink {
public:
    void Progress(std::u16string_view) override {}
};

// What the pane was handed, in order: "figure:" and the bytes, or "message:" and the text.
class RecordingPane : public PreviewPane {
public:
    void Open() override { Add("open"); }
    void Close() override { Add("close"); }
    void ShowFigure(std::string figure) override { Add("figure:" + figure); }
    void ShowMessage(std::u16string message) override { Add("message:" + U8(message)); }
    /// Waits until `count` things have been shown; false after ten seconds.
    bool WaitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return shown_.wait_for(lock, std::chrono::seconds(10),
                               [&] { return seen_.size() >= count; });
    }
    std::vector<std::string> Seen() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    std::mutex mutex_;
    std::condition_variable shown_;
    std::vector<std::string> seen_;
    void Add(std::string s) {
        const std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(std::move(s));
        shown_.notify_all();
    }
};

struct Example {
    TempDir dir;
    ToolPaths paths;
    explicit Example(const std::string &name) {
        for (const char *file : {"JWC_TEMP.TXT", "cumdim.dat"})
            WriteBytes(dir.File(file), ReadBytes(kExamples + name + "/" + file));
        paths = ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")};
    }
};

}  // namespace

TEST(PreviewFlow, OpenFollowsChangesShowsMessagesAndWritesNothing) {
    Example ran("value-rows");
    QuietSink sink;
    ASSERT_EQ(RunWithoutWindow(ran.paths, u"", sink).kind, OutcomeKind::Done);
    const std::string saved = ReadBytes(ran.dir.File("JWC_TEMP.TXT"));

    Example shown("value-rows");
    const std::string input = ReadBytes(shown.dir.File("JWC_TEMP.TXT"));
    const std::string settings = ReadBytes(shown.dir.File("cumdim.dat"));
    DialogFlow flow(shown.paths, u"");
    DialogState state;
    ASSERT_FALSE(flow.Show(state).has_value());
    RecordingPane pane;
    {
        PreviewFlow preview(flow, pane);
        EXPECT_FALSE(preview.IsOpen());
        preview.Changed(state);  // closed: nothing is built
        EXPECT_TRUE(preview.Toggle(state));
        ASSERT_TRUE(pane.WaitFor(2));
        EXPECT_EQ(pane.Seen()[0], "open");
        EXPECT_EQ(pane.Seen()[1], "figure:" + saved);

        // Another value: another figure.
        DialogState raised = state;
        raised.RadioGroup3 = 1 - state.RadioGroup3;
        preview.Changed(raised);
        ASSERT_TRUE(pane.WaitFor(3));
        EXPECT_NE(pane.Seen()[2], pane.Seen()[1]);
        EXPECT_EQ(pane.Seen()[2].rfind("figure:", 0), 0u);

        // A value OK refuses, then too few points: OK's messages in place of the figure.
        DialogState refused = state;
        refused.Edit7 = u"0";
        preview.Changed(refused);
        ASSERT_TRUE(pane.WaitFor(4));
        EXPECT_EQ(pane.Seen()[3], "message:矢印の長さを入力して下さい");
        DialogState none = state;
        none.CheckBox5 = none.CheckBox6 = none.CheckBox7 = none.CheckBox8 = none.CheckBox9 = false;
        preview.Changed(none);
        ASSERT_TRUE(pane.WaitFor(5));
        EXPECT_EQ(pane.Seen()[4].rfind(
                      "message:" + U8(std::u16string(kTooFewPoints)) + "\n取得した点:", 0),
                  0u);

        // Closed, it shows nothing more; opened again, the values now.
        EXPECT_FALSE(preview.Toggle(state));
        preview.Changed(refused);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_EQ(pane.Seen().size(), 6u);
        EXPECT_EQ(pane.Seen()[5], "close");
        preview.Open(state);
        ASSERT_TRUE(pane.WaitFor(8));
        EXPECT_EQ(pane.Seen()[6], "open");
        EXPECT_EQ(pane.Seen()[7], "figure:" + saved);
    }
    EXPECT_EQ(ReadBytes(shown.dir.File("JWC_TEMP.TXT")), input);
    EXPECT_EQ(ReadBytes(shown.dir.File("cumdim.dat")), settings);
    size_t files = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(shown.dir.Path()))
        ++files;
    EXPECT_EQ(files, 2u);
    // OK's run after the preview saves what a run without it does.
    EXPECT_EQ(flow.Run(state, sink).kind, OutcomeKind::Done);
    EXPECT_EQ(ReadBytes(shown.dir.File("JWC_TEMP.TXT")), saved);
}
