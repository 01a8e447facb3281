// The run without a window: outcomes become exit codes and lines on a stream.
#include "app/Headless.h"

#include "platform/Platform.h"

namespace {

// Progress has no label to go to.
class QuietSink : public RunSink {
public:
    void Progress(std::u16string_view) override {}
};

}  // namespace

int ReportOutcome(const Outcome &outcome, const ToolPaths &paths, std::ostream &err) {
    switch (outcome.kind) {
        case OutcomeKind::Done:
            return kHeadlessDone;
        case OutcomeKind::CheckFailed:
            err << Utf16ToUtf8(outcome.message) << '\n';
            return kHeadlessCheckFailed;
        case OutcomeKind::TooFewPoints:
            err << Utf16ToUtf8(outcome.message) << '\n';
            return kHeadlessTooFewPoints;
        case OutcomeKind::NotSaved:
            err << "cumdim: " << Utf16ToUtf8(paths.ExchangeFile()) << " could not be written\n";
            return kHeadlessNotSaved;
    }
    return kHeadlessNotSaved;
}

int RunWithoutDialog(const ToolPaths &paths, std::u16string_view firstArg, std::ostream &err,
                     const TextFileSaver &save, const RunSteps &steps) {
    QuietSink sink;
    return ReportOutcome(RunWithoutWindow(paths, firstArg, sink, save, steps), paths, err);
}
