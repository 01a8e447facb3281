// The preview's figure: on every example exactly the bytes the run saves, with no file
// written and OK's run unchanged after it; a refused value or too few points as the message;
// and the worker, which reports only the newest request.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/PreviewWorker.h"
#include "support/TestUtil.h"

namespace {

// Each example folder holds a JWC_TEMP.TXT and a cumdim.dat.
const std::string kExamples = std::string(CUMDIM_TEST_DATA) + "/../../examples/";
const char *const kExampleNames[] = {"typical", "dimension-entities", "marker-ends",
                                     "tilted-axis", "value-rows"};

// Discards progress texts; only outcomes and files matter here.
class QuietSink : public RunSink {
public:
    void Progress(std::u16string_view) override {}
};

// A copy of an example in a fresh folder.
struct Example {
    TempDir dir;
    ToolPaths paths;
    explicit Example(const std::string &name) {
        for (const char *file : {"JWC_TEMP.TXT", "cumdim.dat"})
            WriteBytes(dir.File(file), ReadBytes(kExamples + name + "/" + file));
        paths = ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")};
    }
    // Counts every entry in the folder; tests expect 2, meaning a preview left no extra file
    // behind.
    size_t Files() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(dir.Path()))
            ++n;
        return n;
    }
};

// Clears content first, so a second build does not append to the first. The writer appends each
// piece and returns true for every one.
Outcome PreviewInto(DialogFlow &flow, const DialogState &state, std::string &content) {
    content.clear();
    return flow.Preview(state, [&content](std::string_view piece) {
        content += piece;
        return true;
    });
}

}  // namespace

// Each example is run once in its own folder to get the expected bytes. The preview on a second
// copy must then give those bytes, change neither file, and leave OK's run producing the same
// output.
TEST(DialogPreview, IsTheRunsOutputOnEveryExampleAndWritesNothing) {
    for (const char *name : kExampleNames) {
        SCOPED_TRACE(name);
        // What the run saves, in a folder of its own.
        Example ran(name);
        QuietSink sink;
        ASSERT_EQ(RunWithoutWindow(ran.paths, u"", sink).kind, OutcomeKind::Done);
        const std::string saved = ReadBytes(ran.dir.File("JWC_TEMP.TXT"));

        Example shown(name);
        const std::string input = ReadBytes(shown.dir.File("JWC_TEMP.TXT"));
        const std::string settings = ReadBytes(shown.dir.File("cumdim.dat"));
        DialogFlow flow(shown.paths, u"");
        DialogState state;
        // Show filled state from the stored settings; an empty result means the dialog goes on.
        ASSERT_FALSE(flow.Show(state).has_value());
        std::string content;
        // Twice: a second build starts from where the first left the data.
        for (int build = 0; build < 2; ++build) {
            const Outcome outcome = PreviewInto(flow, state, content);
            EXPECT_EQ(outcome.kind, OutcomeKind::Done);
            EXPECT_EQ(content, saved);
        }
        EXPECT_EQ(ReadBytes(shown.dir.File("JWC_TEMP.TXT")), input);
        EXPECT_EQ(ReadBytes(shown.dir.File("cumdim.dat")), settings);
        EXPECT_EQ(shown.Files(), 2u);
        // OK's run after the previews saves what a run without them does.
        EXPECT_EQ(flow.Run(state, sink).kind, OutcomeKind::Done);
        EXPECT_EQ(ReadBytes(shown.dir.File("JWC_TEMP.TXT")), saved);
    }
}

// firstArg is the flow's second constructor argument; "1" gives the indicated points case, whose
// detail line differs. Each expected message is kTooFewPoints, a newline, and a line of counts per
// point source.
TEST(DialogPreview, RefusedValueOrTooFewPointsIsTheMessage) {
    struct Case {
        const char *what;
        std::u16string firstArg;
        void (*change)(DialogState &);
        OutcomeKind kind;
        std::u16string message;
    };
    const std::u16string tooFew(kTooFewPoints);
    const Case cases[] = {
        {"arrow length refused", u"", [](DialogState &s) { s.Edit7 = u"0"; },
         OutcomeKind::CheckFailed, u"矢印の長さを入力して下さい"},
        {"no check box ticked", u"",
         [](DialogState &s) { s.CheckBox5 = s.CheckBox6 = s.CheckBox7 = s.CheckBox8 = s.CheckBox9 = false; },
         OutcomeKind::TooFewPoints,
         tooFew + u"\n取得した点: 高さ点側の線分の端点 オフ（3 点）、高さ点反対側の線分の端点 オフ（3 点）、"
                  u"点・点マーカの配置点 オフ（0 点）、円弧の中心点 オフ（0 点）、円弧の端点 オフ（0 点）"},
        {"only points ticked", u"", [](DialogState &s) { s.CheckBox5 = false, s.CheckBox7 = true; },
         OutcomeKind::TooFewPoints,
         tooFew + u"\n取得した点: 高さ点側の線分の端点 オフ（3 点）、高さ点反対側の線分の端点 オフ（3 点）、"
                  u"点・点マーカの配置点 0 点、円弧の中心点 オフ（0 点）、円弧の端点 オフ（0 点）"},
        {"indicated points", u"1", [](DialogState &) {}, OutcomeKind::TooFewPoints,
         tooFew + u"\n指示点から取得した点: 0 点"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Example shown("typical");
        DialogFlow flow(shown.paths, c.firstArg);
        DialogState state;
        ASSERT_FALSE(flow.Show(state).has_value());
        c.change(state);
        std::string content;
        const Outcome outcome = PreviewInto(flow, state, content);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(U8(outcome.message), U8(c.message));
        EXPECT_TRUE(content.empty());
        // For a refused value, the preview names the same control that Check does, so a front end
        // can focus it.
        if (c.kind == OutcomeKind::CheckFailed) {
            EXPECT_EQ(outcome.control, flow.Check(state)->control);
        }
        // A refused value or too few points writes nothing either.
        EXPECT_EQ(shown.Files(), 2u);
    }
}

// The worker gets 21 requests. It may skip some but must report in request order and end with the
// last request, whose content equals the run's saved bytes.
TEST(PreviewWorker, ReportsTheNewestRequestWithTheRunsBytes) {
    Example ran("tilted-axis");
    QuietSink sink;
    ASSERT_EQ(RunWithoutWindow(ran.paths, u"", sink).kind, OutcomeKind::Done);
    const std::string saved = ReadBytes(ran.dir.File("JWC_TEMP.TXT"));

    Example shown("tilted-axis");
    DialogFlow flow(shown.paths, u"");
    DialogState state;
    ASSERT_FALSE(flow.Show(state).has_value());
    std::mutex mutex;
    std::vector<PreviewWorker::Result> results;
    std::uint64_t last = 0;
    {
        // The callback is reached from the worker, so results is touched only under the mutex,
        // both here and in the wait loop.
        PreviewWorker worker(flow, [&](PreviewWorker::Result r) {
            const std::lock_guard<std::mutex> lock(mutex);
            results.push_back(std::move(r));
        });
        // A burst of changes, a refused value among them, ending with the shown values.
        DialogState refused = state;
        refused.Edit8 = u"180";
        // Alternates refused and valid states. Request returns the request's number, and the last
        // one is kept for matching.
        for (int k = 0; k < 20; ++k) worker.Request(k % 2 ? refused : state);
        last = worker.Request(state);
        // The destructor would give a build up: wait for the last one first.
        for (int wait = 0; wait < 1000; ++wait) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!results.empty() && results.back().request == last) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ASSERT_FALSE(results.empty());
    // At most one result per request: 20 in the burst plus the last one.
    EXPECT_LE(results.size(), 21u);
    // Strictly increasing numbers: an older request is never reported after a newer one.
    for (size_t k = 1; k < results.size(); ++k) EXPECT_LT(results[k - 1].request, results[k].request);
    const PreviewWorker::Result &newest = results.back();
    EXPECT_EQ(newest.request, last);
    EXPECT_EQ(newest.outcome.kind, OutcomeKind::Done);
    EXPECT_EQ(newest.content, saved);
}
