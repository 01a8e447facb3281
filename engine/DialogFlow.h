// The dialog's flow without its toolkit, followed by every dialog and by the run without a
// window: the show reads the exchange file and the settings, OK checks, then runs and saves
// while the window still shows, and every way the dialog ends is one Outcome. A front end is
// a DialogView that forwards its events here; the run without a window is one more view.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/DialogState.h"
#include "engine/DialogView.h"
#include "engine/DimRun.h"
#include "engine/Messages.h"
#include "engine/OkChecks.h"
#include "engine/PieceGathering.h"
#include "engine/Outcome.h"
#include "engine/ToolPaths.h"
#include "exchange/BlockSizes.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

/// The items of the text-style list for the host's current and ten text styles.
std::vector<std::u16string> TextStyleItems(const TJGdata &jg);

/// The controls' values as the view shows them, with the window's position.
DialogState ReadState(const DialogView &view);
/// Puts the values into the view's controls (not the window position): an index outside a
/// list chooses nothing, so that OK asks for it; a radio group's is clamped to its buttons.
void WriteState(DialogView &view, const DialogState &state);

class DialogFlow {
public:
    /// paths: the tool's files; firstArg: the program's first argument ("1": indicated
    /// points); save: how both files are written; escapeProbe: what the exchange data asks
    /// to break off a long output (the Esc key); language: of the program's own messages
    /// (the design's texts stay as they are); read: how both files are read; blocks: what
    /// the exchange data's stores grow in and its output is handed on in.
    DialogFlow(ToolPaths paths, std::u16string firstArg, TextFileSaver save = SaveFilePieces,
               RunSteps steps = FastRunSteps(), std::function<bool()> escapeProbe = EscapeKeyDown,
               Language language = Language::Japanese, FileReader read = ReadExistingFile,
               BlockSizes blocks = {});

    // --- Driven by a view, once per flow ---------------------------------------------------
    /// The show: the steps of Show(DialogState &) over the view's values, the text-style list
    /// filled, the window moved as stored. Without a readable exchange file it names the file
    /// in a message and closes. When memory runs out the dialog goes on, and OK reports it.
    void Show(DialogView &view);
    /// OK: the first failing check is shown and its control focused, and the dialog stays;
    /// when all pass, the run with its progress on the view (with saveSettings: RunAndSave,
    /// which also keeps the settings and names a file it could not save), the outcome's
    /// message, and the close.
    void Ok(DialogView &view, bool saveSettings = true);
    /// Cancel, Esc, the close box, the session's end: the close, writing nothing.
    void Cancel(DialogView &view);
    /// Between the show and the close: OK and Cancel are taken.
    bool IsOpen() const { return phase_ == Phase::Open; }
    /// Running after OK: a close asked for now waits for the run's end.
    bool IsRunning() const { return phase_ == Phase::Running; }
    /// How the dialog ended, or why the last OK did not end it (CheckFailed); Cancelled
    /// before any of that.
    const Outcome &Result() const { return outcome_; }
    /// The program's exit code after the dialog (DialogExitCode of Result()).
    int ExitCode() const noexcept { return DialogExitCode(outcome_); }

    // --- The steps, also for the preview and for tests ---------------------------------------
    /// The show: removes the temporary files that stopped saves of either file left, reads
    /// the exchange file, fills the text-style list with no item chosen, and applies the
    /// settings file over `state`, the controls' values, including the window position.
    /// Returns the outcome that ends the tool before the dialog is used: the exchange file
    /// missing or unreadable (NoExchangeFile, with the message that names the file and its
    /// folder); nothing when the dialog goes on, also when memory ran out (OutOfMemory()
    /// tells; the run then reports it).
    std::optional<Outcome> Show(DialogState &state);
    /// For a run without a window, which needs the entities only for their points: Show then
    /// reads the settings file first and the exchange file a piece at a time, each piece's
    /// measuring points gathered for the settings and its entities dropped; the same outcomes.
    void GatherWhileReading() { gatherWhileReading_ = true; }
    /// Memory ran out during the show: a Run would only report it.
    bool OutOfMemory() const { return outOfMemory_; }
    /// The items of the text-style list, valid after Show.
    const std::vector<std::u16string> &TextStyles() const { return textStyles_; }
    /// OK: the first failing check, or nothing when the dialog may close and run.
    std::optional<CheckFailure> Check(const DialogState &state) const { return CheckOk(state); }
    /// The close after an OK that passed: the run over the data of the show, reporting
    /// progress to sink. Once per show. Memory running out ends it as OutOfMemory; the
    /// exchange file is then left as it was.
    Outcome Run(const DialogState &state, RunSink &sink);
    /// What OK would do now with `state`, done without writing any file: a failing check, or
    /// fewer than two points with a second line saying which check boxes or the indicated
    /// points gave how many, as the message; else Done, with the bytes the run would save
    /// over the exchange file handed to `put` as they are made (`put` returning false gives
    /// the build up: NotSaved). The same lines as the run, which it is. May be called from
    /// another thread while the dialog is shown; Run waits for a build under way.
    Outcome Preview(const DialogState &state, const PiecePut &put);
    /// Writes the settings file (the dialog does after its run).
    void SaveSettings(const DialogState &state) const;
    /// A dialog's close after an OK that passed: the run, then the settings file with `state`
    /// (the window's position included), unless memory ran out, which leaves both files as
    /// they were. The outcome's message is what the dialog shows (for a failed save, which
    /// file and why).
    Outcome RunAndSave(const DialogState &state, RunSink &sink);
    /// The program's exit code after a dialog, as without one for a failure: 4 when the run
    /// could not be done (memory ran out, or there was no exchange file to run on), 3 when
    /// its figure could not be saved, else 0.
    static int DialogExitCode(const Outcome &outcome) noexcept {
        switch (outcome.kind) {
            case OutcomeKind::OutOfMemory:
            case OutcomeKind::NoExchangeFile:
                return 4;
            case OutcomeKind::NotSaved:
                return 3;
            default:
                return 0;
        }
    }

private:
    enum class Phase { Idle, Open, Running, Closed };
    void End(DialogView &view, Outcome outcome);

    ToolPaths paths_;
    std::u16string firstArg_;
    TextFileSaver save_;
    FileReader read_;
    RunSteps steps_;
    TJGdata jg_;
    PointList points_;
    bool gatherWhileReading_ = false;
    std::optional<PieceGathering> gathered_;  ///< after ShowForRun, until the run
    std::optional<Outcome> ShowForRun(DialogState &state);
    std::vector<std::u16string> textStyles_;
    bool outOfMemory_ = false;
    std::mutex dataMutex_;  // the run and a preview's build take the exchange data in turn
    Language language_;
    Phase phase_ = Phase::Idle;
    Outcome outcome_{OutcomeKind::Cancelled, {}, {}};
};

/// The outcome of a run that ran out of memory, with the message the dialog shows.
Outcome OutOfMemoryOutcome();
/// The outcome of a start without a readable exchange file in `paths`, with the message
/// the dialog shows in `language`.
Outcome NoExchangeFileOutcome(const ToolPaths &paths, Language language);
/// The outcome of a run whose figure could not be saved over the exchange file in `paths`:
/// which file, and whether because it is read-only, in `language`.
Outcome NotSavedOutcome(const ToolPaths &paths, Language language);

/// The run without a window, a view whose controls hold the stored settings (or the
/// defaults): the show, an OK without writing the settings file, and the close. A failed
/// check is its Outcome; an exchange file that cannot be read ends it first (NoExchangeFile),
/// and so does memory running out during the show.
Outcome RunWithoutWindow(const ToolPaths &paths, std::u16string_view firstArg, RunSink &sink,
                         const TextFileSaver &save = SaveFilePieces,
                         const RunSteps &steps = FastRunSteps(),
                         const FileReader &read = ReadExistingFile, const BlockSizes &blocks = {});
