// The dialog's flow against a fake view: what every front end sees, without a toolkit.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "engine/DialogFlow.h"
#include "engine/DimTestUtil.h"
#include "engine/SettingsFile.h"
#include "helpers/MyFunc.h"
#include "support/TestUtil.h"

namespace {

// Axis angle 0, scale 100, indicated point 1 at (0, 1000), three vertical lines.
const char kTypicalExchange[] =
    "hk 0\r\n"
    "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
    "hp1 0 1000\r\n"
    "0 0 0 500\r\n2500 0 2500 500\r\n4000 0 4000 500\r\n";

// A view whose controls are a DialogState and which writes down what the flow asks of it.
class FakeView final : public DialogView {
public:
    // Each ControlSpec carries pointers to DialogState members, and every accessor below
    // dereferences the one that fits its kind. So the flow's reads and writes land in this struct,
    // a test sets a control by assigning a field, and it reads back what the flow wrote.
    DialogState state;
    // Starts where no stored settings would put it, so a later check of Fmx and Fmy shows that
    // Show did call Move.
    WindowPosition position{-1, -1};
    std::vector<std::u16string> filled;  // the last items of the list filled at the show
    // Each box is kept in order with its kind. Tests count them to show that an outcome raises
    // exactly one box, and that a successful run adds none.
    std::vector<std::pair<MessageKind, std::u16string>> messages;
    // Focused holds control names, and progress holds every text in order. That includes the empty
    // text the flow sends first to clear the line, which the expected steps begin with.
    std::vector<std::u16string> focused, progress;
    // Counts Close calls, so tests can show that repeated Cancel or a late Ok does not close the
    // window a second time.
    int closes = 0;

    // Reads the member that c.index points at; SetIndex writes the same member.
    int Index(const ControlSpec &c) const override { return state.*c.index; }
    void SetIndex(const ControlSpec &c, int index) override { state.*c.index = index; }
    std::u16string Text(const ControlSpec &c) const override { return state.*c.text; }
    void SetText(const ControlSpec &c, const std::u16string &text) override {
        state.*c.text = text;
    }
    bool Checked(const ControlSpec &c) const override { return state.*c.flag; }
    void SetChecked(const ControlSpec &c, bool on) override { state.*c.flag = on; }
    WindowPosition Position() const override { return position; }
    void Move(WindowPosition p) override { position = p; }
    // Assigns rather than appends, so after Show only the last list filled is kept; the first test
    // expects 11 items there.
    void FillList(const ControlSpec &, std::span<const std::u16string> items) override {
        filled.assign(items.begin(), items.end());
    }
    void Message(MessageKind kind, std::u16string_view text) override {
        messages.emplace_back(kind, std::u16string(text));
    }
    // Records the control's name, as the failed check test compares it with "Edit8".
    void Focus(const ControlSpec &c) override { focused.emplace_back(c.name); }
    void Progress(std::u16string_view text) override { progress.emplace_back(text); }
    void Close() override { ++closes; }
};

// Each test gets a fresh empty folder, and its exchange and settings files live inside it.
class DialogFlowTest : public testing::Test {
protected:
    TempDir dir;
    // The folder is given with a trailing "/", and the settings file is cumdim.dat in the same
    // folder.
    ToolPaths Paths() const { return {U16(dir.Path() + "/"), dir.File16("cumdim.dat")}; }
    void WriteExchange(const char *bytes) {
        ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), bytes));
    }
    // Writes through the product's own SaveDatFile, so the stored settings are in the format Show
    // reads back.
    void WriteSettings(const DialogState &s) { SaveDatFile(Paths().datFile, s); }
};

}  // namespace

// ComboBox3 = 10 is the last of the 11 styles filled, so it lies inside the list and must survive
// unchanged. An off-screen Fmx is passed to the view as stored.
TEST_F(DialogFlowTest, ShowFillsTheStylesAndAppliesTheSettingsWithinTheLists) {
    WriteExchange(kTypicalExchange);
    DialogState stored;
    stored.Fmx = 3000;
    stored.Fmy = -20;
    stored.ComboBox3 = 10;  // the last text style
    stored.RadioGroup2 = 1;
    stored.Edit2 = u"L=";
    stored.CheckBox7 = true;
    WriteSettings(stored);
    FakeView view;
    DialogFlow flow(Paths(), u"");
    flow.Show(view);
    EXPECT_TRUE(flow.IsOpen());
    EXPECT_EQ(view.filled.size(), 11u);
    EXPECT_EQ(view.state.ComboBox3, 10);
    EXPECT_EQ(view.state.RadioGroup2, 1);
    EXPECT_EQ(U8(view.state.Edit2), "L=");
    EXPECT_TRUE(view.state.CheckBox7);
    EXPECT_EQ(view.position.x, 3000);  // the view decides how far to move it into sight
    EXPECT_EQ(view.position.y, -20);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.closes, 0);
}

// WriteState is called without a flow. ComboBox1 = 4 lies past the start marks' indices, and a
// negative index is outside too; both become kNoItem. Radio groups are clamped instead: 7 goes to
// the last button, 1, and -1 goes to 0.
TEST_F(DialogFlowTest, WriteStateChoosesNothingPastAListAndClampsRadioGroups) {
    FakeView view;
    DialogState s;
    s.ComboBox1 = 4;  // one past the start marks
    s.ComboBox2 = -3;
    s.RadioGroup1 = 7;  // two buttons
    s.RadioGroup3 = -1;
    WriteState(view, s);
    EXPECT_EQ(view.state.ComboBox1, kNoItem);
    EXPECT_EQ(view.state.ComboBox2, kNoItem);
    EXPECT_EQ(view.state.RadioGroup1, 1);
    EXPECT_EQ(view.state.RadioGroup3, 0);
}

// No exchange file is written. Show reports one error naming both the file and the folder, closes
// the window, and sets exit code 4. No settings file is made.
TEST_F(DialogFlowTest, MissingExchangeFileIsNamedAndEndsTheDialogWithExitCode4) {
    FakeView view;
    DialogFlow flow(Paths(), u"");
    flow.Show(view);
    EXPECT_FALSE(flow.IsOpen());
    EXPECT_EQ(flow.Result().kind, OutcomeKind::NoExchangeFile);
    EXPECT_EQ(flow.ExitCode(), 4);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].first, MessageKind::Error);
    EXPECT_NE(U8(view.messages[0].second).find("JWC_TEMP.TXT"), std::string::npos);
    EXPECT_NE(U8(view.messages[0].second).find(dir.Path()), std::string::npos);
    EXPECT_EQ(view.closes, 1);
    flow.Ok(view);  // a late OK is not taken
    EXPECT_EQ(view.closes, 1);
    EXPECT_FALSE(FileExistsSafe(Paths().datFile));
}

// The first Ok fails the check on Edit8, shows a plain box, focuses that control, keeps the window
// open and saves nothing. The second Ok passes with Edit8 = 15 and CheckBox5 ticked.
TEST_F(DialogFlowTest, FailedCheckShowsItsMessageFocusesItsControlAndStaysOpen) {
    WriteExchange(kTypicalExchange);
    FakeView view;
    DialogFlow flow(Paths(), u"");
    flow.Show(view);
    view.state.ComboBox3 = 0;
    view.state.Edit8 = u"180";
    flow.Ok(view);
    EXPECT_TRUE(flow.IsOpen());
    EXPECT_EQ(flow.Result().kind, OutcomeKind::CheckFailed);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].first, MessageKind::Plain);
    EXPECT_EQ(U8(view.messages[0].second), "矢印の角度を入力して下さい");
    ASSERT_EQ(view.focused.size(), 1u);
    EXPECT_EQ(U8(view.focused[0]), "Edit8");
    EXPECT_EQ(view.closes, 0);
    EXPECT_FALSE(FileExistsSafe(Paths().datFile));

    view.state.Edit8 = u"15";
    view.state.CheckBox5 = true;
    view.position = {210, 140};
    flow.Ok(view);  // now it runs, stores the settings with the window's place, and closes
    EXPECT_EQ(flow.Result().kind, OutcomeKind::Done);
    EXPECT_EQ(flow.ExitCode(), 0);
    EXPECT_EQ(view.closes, 1);
    // Still one: the successful run adds no box of its own.
    EXPECT_EQ(view.messages.size(), 1u);
    const std::vector<std::u16string> steps = {u"",
                                               u"点データの取得中です",
                                               u"取得した点データの並替え処理中です",
                                               u"取得した点の数のチェック中です",
                                               u"処理中です",
                                               u"ファイル生成中です"};
    EXPECT_EQ(view.progress, steps);
    DialogState saved;
    // The window's position at Ok is stored as Fmx and Fmy, next to the controls.
    OpenDatFile(Paths().datFile, saved);
    EXPECT_EQ(saved.Fmx, 210);
    EXPECT_EQ(saved.Fmy, 140);
    EXPECT_TRUE(saved.CheckBox5);
}

// ComboBox3 = 0 with no selection ticked yields too few points. This is reported as a
// confirmation, the window closes, and the exchange file is left byte for byte. Unlike a failed
// check, the settings are written.
TEST_F(DialogFlowTest, TooFewPointsIsAConfirmationAndKeepsTheExchangeFile) {
    WriteExchange(kTypicalExchange);
    FakeView view;
    DialogFlow flow(Paths(), u"");
    flow.Show(view);
    view.state.ComboBox3 = 0;  // and no box of the selection ticked
    flow.Ok(view);
    EXPECT_EQ(flow.Result().kind, OutcomeKind::TooFewPoints);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].first, MessageKind::Confirmation);
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), kTypicalExchange);
    EXPECT_TRUE(FileExistsSafe(Paths().datFile));  // the settings are kept all the same
}

// The second Cancel and the Ok after it are ignored once the first Cancel has closed the window.
// Exit code 0, no box, and neither file is touched.
TEST_F(DialogFlowTest, CancelClosesOnceAndWritesNothing) {
    WriteExchange(kTypicalExchange);
    FakeView view;
    DialogFlow flow(Paths(), u"");
    flow.Show(view);
    flow.Cancel(view);
    flow.Cancel(view);
    flow.Ok(view);
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(flow.Result().kind, OutcomeKind::Cancelled);
    EXPECT_EQ(flow.ExitCode(), 0);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), kTypicalExchange);
    EXPECT_FALSE(FileExistsSafe(Paths().datFile));
}

namespace {

// A save that writes nothing and reports failure, for whichever file it is asked.
bool RefusingSave(const std::u16string &, const ContentWriter &) {
    // Returns false without calling the writer, so no bytes reach the file.
    return false;
}

// A gathering that finds the heap exhausted.
void GatherOutOfMemory(const TJGdata &, const RunParams &, PointList &) {
    // Throws from the gathering step; the flow turns this into OutOfMemory, the
    // kOutOfMemoryMessage box and exit code 4.
    throw std::bad_alloc();
}

}  // namespace

// Each case uses its own folder rather than the fixture's. The flow is built with an injected
// save, injected run steps and Language::English, so message parts can be matched in English.
TEST_F(DialogFlowTest, RunsThatCannotEndInAFigureTellWhyInTheirBoxAndExitCode) {
    // Each ends the dialog after OK with one box of its own type and the program's code;
    // the exchange file stays as it was, and the settings file only when memory ran out.
    struct Case {
        const char *what;
        TextFileSaver save;
        RunSteps steps;
        OutcomeKind kind;
        MessageKind box;
        const char *message;  // a part of the box's text
        int exitCode;
        bool settingsSaved;
    };
    const Case cases[] = {
        {"a save that fails", RefusingSave, FastRunSteps(), OutcomeKind::NotSaved,
         MessageKind::Error, "JWC_TEMP.TXT could not be written", 3, false},
        {"memory running out",
         SaveFilePieces,
         {GatherOutOfMemory, FastRunSteps().assignRows},
         OutcomeKind::OutOfMemory,
         MessageKind::Plain,
         kOutOfMemoryMessage.data(),
         4,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const ToolPaths paths{U16(folder.Path() + "/"), folder.File16("cumdim.dat")};
        ASSERT_TRUE(WriteBytes(folder.File("JWC_TEMP.TXT"), kTypicalExchange));
        FakeView view;
        DialogFlow flow(
            paths, u"", c.save, c.steps, [] { return false; }, Language::English);
        flow.Show(view);
        // The same choices that run to Done in the failed check test, so only the injected save or
        // steps decide the outcome.
        view.state.ComboBox3 = 0;
        view.state.CheckBox5 = true;
        flow.Ok(view);
        EXPECT_EQ(flow.Result().kind, c.kind);
        EXPECT_EQ(flow.ExitCode(), c.exitCode);
        EXPECT_EQ(view.closes, 1);
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].first, c.box);
        EXPECT_NE(U8(view.messages[0].second).find(c.message), std::string::npos)
            << U8(view.messages[0].second);
        EXPECT_EQ(ReadBytes(folder.File("JWC_TEMP.TXT")), kTypicalExchange);
        EXPECT_EQ(FileExistsSafe(paths.datFile), c.settingsSaved);
    }
}

// The view forwards everything to a FakeView, except Message. Message calls Cancel and Ok on the
// flow while the run's box is up, and expects IsRunning to be true then. The final checks show
// that neither call closed the window or started a second run: one box, one close, and the run's
// own outcome.
TEST_F(DialogFlowTest, ACloseAskedForDuringTheRunWaitsForItsEnd) {
    // The run's box is up while the window still takes events: Cancel and OK then do nothing.
    class ImpatientView final : public DialogView {
    public:
        // Set before Show, because Message dereferences it.
        DialogFlow *flow = nullptr;
        FakeView inner;
        int Index(const ControlSpec &c) const override { return inner.Index(c); }
        void SetIndex(const ControlSpec &c, int i) override { inner.SetIndex(c, i); }
        std::u16string Text(const ControlSpec &c) const override { return inner.Text(c); }
        void SetText(const ControlSpec &c, const std::u16string &t) override {
            inner.SetText(c, t);
        }
        bool Checked(const ControlSpec &c) const override { return inner.Checked(c); }
        void SetChecked(const ControlSpec &c, bool on) override { inner.SetChecked(c, on); }
        WindowPosition Position() const override { return inner.Position(); }
        void Move(WindowPosition p) override { inner.Move(p); }
        void FillList(const ControlSpec &c, std::span<const std::u16string> items) override {
            inner.FillList(c, items);
        }
        void Message(MessageKind kind, std::u16string_view text) override {
            EXPECT_TRUE(flow->IsRunning());
            flow->Cancel(*this);
            flow->Ok(*this);
            inner.Message(kind, text);
        }
        void Focus(const ControlSpec &c) override { inner.Focus(c); }
        void Progress(std::u16string_view text) override { inner.Progress(text); }
        void Close() override { inner.Close(); }
    } view;
    WriteExchange(kTypicalExchange);
    DialogFlow flow(Paths(), u"");
    view.flow = &flow;
    flow.Show(view);
    view.inner.state.ComboBox3 = 0;  // no box of the selection ticked: too few points
    flow.Ok(view);
    EXPECT_EQ(flow.Result().kind, OutcomeKind::TooFewPoints);
    EXPECT_EQ(view.inner.messages.size(), 1u);
    EXPECT_EQ(view.inner.closes, 1);
}

// RunWithoutWindow reads the stored settings and returns the same outcomes as the dialog's flow.
// It never rewrites cumdim.dat, which is compared byte for byte with what SaveDatFile wrote.
TEST_F(DialogFlowTest, TheRunWithoutWindowIsTheSameFlowWithoutTheSettingsFile) {
    struct Case {
        const char *what;
        bool exchange;
        OutcomeKind kind;
    };
    const Case cases[] = {
        {"the stored settings run", true, OutcomeKind::Done},
        {"no exchange file", false, OutcomeKind::NoExchangeFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const ToolPaths paths{U16(folder.Path() + "/"), folder.File16("cumdim.dat")};
        if (c.exchange) {
            ASSERT_TRUE(WriteBytes(folder.File("JWC_TEMP.TXT"), kTypicalExchange));
        }
        DialogState stored;
        stored.ComboBox3 = 0;
        stored.CheckBox5 = true;
        SaveDatFile(paths.datFile, stored);
        // Read after SaveDatFile, so the comparison is against the product's own encoding.
        const std::string settings = ReadBytes(folder.File("cumdim.dat"));
        RecordingSink sink;
        EXPECT_EQ(RunWithoutWindow(paths, u"", sink).kind, c.kind);
        // The sink hears the run's steps alone, not a window's cleared progress line.
        EXPECT_EQ(sink.progress.empty(), !c.exchange);
        for (const std::string &text : sink.progress) EXPECT_FALSE(text.empty());
        EXPECT_EQ(ReadBytes(folder.File("cumdim.dat")), settings);
    }
}
