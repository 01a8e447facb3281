// The run without a window: outcomes become exit codes and lines on a stream.
#include "app/Headless.h"

#include <new>

#include "platform/Platform.h"
#include "render/SvgFile.h"

namespace {

// Progress has no label to go to.
class QuietSink : public RunSink {
public:
    void Progress(std::u16string_view) override {}
};

// The line an outcome shows: its own message, or for a failed save or a missing file
// which file it was (the dialog's longer box text is not for a console line).
std::u16string OutcomeText(const Outcome &outcome, const ToolPaths &paths, Language language) {
    if (outcome.kind == OutcomeKind::NotSaved && outcome.message.empty())
        return NotSavedOutcome(paths, language).message;
    if (outcome.kind == OutcomeKind::NoExchangeFile) {
        const std::string file = Utf16ToUtf8(paths.ExchangeFile());
        return Utf8ToUtf16(MessageText(MessageId::ExchangeFileMissing, language, {file}));
    }
    if (outcome.kind == OutcomeKind::OutOfMemory) {
        return Utf8ToUtf16(MessageText(MessageId::OutOfMemory, language));
    }
    return outcome.message;
}

}  // namespace

int ReportOutcome(const Outcome &outcome, const ToolPaths &paths, const MessageOut &out) {
    std::ostream &err = out.stream;
    switch (outcome.kind) {
        case OutcomeKind::Cancelled:  // only a window is cancelled
        case OutcomeKind::Done:
            return kHeadlessDone;
        case OutcomeKind::CheckFailed:
            err << Utf16ToUtf8(outcome.message) << '\n';
            return kHeadlessCheckFailed;
        case OutcomeKind::TooFewPoints:
            err << Utf16ToUtf8(outcome.message) << '\n';
            return kHeadlessTooFewPoints;
        case OutcomeKind::NotSaved:
            err << "cumdim: " << Utf16ToUtf8(OutcomeText(outcome, paths, out.language)) << '\n';
            return kHeadlessNotSaved;
        case OutcomeKind::NoExchangeFile:
        case OutcomeKind::OutOfMemory:
            err << "cumdim: " << Utf16ToUtf8(OutcomeText(outcome, paths, out.language)) << '\n';
            return kHeadlessNotRun;
    }
    return kHeadlessNotSaved;
}

int RunWithoutDialog(const ToolPaths &paths, std::u16string_view firstArg, const MessageOut &err,
                     const TextFileSaver &save, const RunSteps &steps, const FileReader &read,
                     const BlockSizes &blocks) {
    QuietSink sink;
    return ReportOutcome(RunWithoutWindow(paths, firstArg, sink, save, steps, read, blocks), paths,
                         err);
}

int RunWithPreview(const ToolPaths &paths, std::u16string_view firstArg,
                   const std::u16string &svgFile, const MessageOut &err, const TextFileSaver &save,
                   const RunSteps &steps) {
    // Before the run replaces the file; the figure waits for its drawing beside the picture.
    PreviewPicture preview(paths.ExchangeFile(), svgFile);
    QuietSink sink;
    // The picture reads the figure's extent from the save as the run writes it.
    const TextFileSaver saveScanning = preview.ScanningSave(save);
    const Outcome outcome = RunWithoutWindow(paths, firstArg, sink, saveScanning, steps);
    const int exit = ReportOutcome(outcome, paths, err);
    bool drawn = false;
    try {
        if (outcome.kind == OutcomeKind::Done) preview.AddFigure();
        drawn = preview.Write(svgFile, OutcomeText(outcome, paths, err.language));
    } catch (const std::bad_alloc &) {
        // The run's file is written by now: only the picture is missing, and says so.
    }
    if (drawn) return exit;
    err.Line(MessageId::NotWritten, {Utf16ToUtf8(svgFile)});
    return exit == kHeadlessDone ? kHeadlessNotSaved : exit;
}
