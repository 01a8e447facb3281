// The run without a window: the dialog's flow with the stored settings (or the defaults)
// and an immediate OK, reporting to a stream instead of message boxes.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "app/MessageOut.h"
#include "engine/DialogFlow.h"

/// Exit codes of the run without a window.
enum HeadlessExit {
    kHeadlessDone = 0,
    kHeadlessTooFewPoints = 1,
    kHeadlessCheckFailed = 2,
    kHeadlessNotSaved = 3,
    kHeadlessNotRun = 4,  ///< no exchange file to read, or memory ran out: nothing written
};

/// The exit code of an outcome; its message, if any, goes to err as one line.
int ReportOutcome(const Outcome &outcome, const ToolPaths &paths, const MessageOut &err);

/// Runs the flow for paths.folder + "JWC_TEMP.TXT" and the settings file: a failing check
/// prints its message and writes nothing (2); fewer than two points prints the run's
/// message and leaves the exchange file untouched (1); otherwise the figure is saved over
/// the exchange file (0), or, when that fails, the exchange file stays as it was and err
/// says so (3). A missing or unreadable exchange file is reported before anything else, and memory
/// running out ends the run where it happens; both write nothing (4). The settings file is
/// only read. Both files are read through `read`; the data's stores grow in `blocks`.
int RunWithoutDialog(const ToolPaths &paths, std::u16string_view firstArg, const MessageOut &err,
                     const TextFileSaver &save = SaveFilePieces,
                     const RunSteps &steps = FastRunSteps(),
                     const FileReader &read = ReadExistingFile, const BlockSizes &blocks = {});

/// RunWithoutDialog followed by its picture at svgFile: the selection in grey and the figure
/// as the host will draw it, or, when the run stops, the selection and the outcome's
/// message. Same exit codes; a picture that cannot be written turns a done run into 3.
int RunWithPreview(const ToolPaths &paths, std::u16string_view firstArg,
                   const std::u16string &svgFile, const MessageOut &err,
                   const TextFileSaver &save = SaveFilePieces,
                   const RunSteps &steps = FastRunSteps());
