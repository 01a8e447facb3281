// The dialog's flow: show, OK, the run and the close, the same for every front end.
#include "engine/DialogFlow.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/SettingsFile.h"
#include "helpers/ExtendedPrecision.h"
#include "helpers/MyFunc.h"

namespace {

// The run's progress on the view's progress line.
class ViewSink final : public RunSink {
public:
    explicit ViewSink(DialogView &view) : view_(view) {}
    void Progress(std::u16string_view text) override { view_.Progress(text); }

private:
    DialogView &view_;
};

// The list filled at the show: the text styles.
const ControlSpec &TextStyleList() {
    return *FindControl(u"ComboBox3");
}

}  // namespace

std::vector<std::u16string> TextStyleItems(const TJGdata &jg) {
    std::vector<std::u16string> items;
    items.reserve(kTextStyleItemCount);
    if (jg.CurMjs != 0)
        items.push_back(u"現在の文字種(No" + IntStr(jg.CurMjs) + u")");
    else
        items.push_back(u"現在の文字種(Free)");
    for (int k = 1; k < kTextStyleItemCount; ++k) {
        const TJwwMojisyu &m = jg.Mojisyu[k];
        items.push_back(u"No" + IntStr(k) + u": W" + FloatStr(m.mw) + u" H" + FloatStr(m.mh) +
                        u" D" + FloatStr(m.md));
    }
    return items;
}

DialogState ReadState(const DialogView &view) {
    DialogState s;
    const WindowPosition position = view.Position();
    s.Fmx = position.x;
    s.Fmy = position.y;
    for (const ControlSpec &c : kDialogControls) {
        if (c.text) {
            s.*c.text = view.Text(c);
        } else if (c.flag) {
            s.*c.flag = view.Checked(c);
        } else if (c.index) {
            s.*c.index = view.Index(c);
        }
    }
    return s;
}

void WriteState(DialogView &view, const DialogState &s) {
    for (const ControlSpec &c : kDialogControls) {
        if (c.text) {
            view.SetText(c, s.*c.text);
        } else if (c.flag) {
            view.SetChecked(c, s.*c.flag);
        } else if (c.index && c.kind == ControlKind::RadioGroup) {
            view.SetIndex(c, std::clamp(s.*c.index, 0, c.ItemCount() - 1));
        } else if (c.index) {
            const int index = s.*c.index;
            view.SetIndex(c, index >= 0 && index < c.ItemCount() ? index : kNoItem);
        }
    }
}

DialogFlow::DialogFlow(ToolPaths paths, std::u16string firstArg, TextFileSaver save, RunSteps steps,
                       std::function<bool()> escapeProbe, Language language, FileReader read,
                       BlockSizes blocks)
    : paths_(std::move(paths)),
      firstArg_(std::move(firstArg)),
      save_(std::move(save)),
      read_(std::move(read)),
      steps_(steps),
      jg_(blocks),
      language_(language) {
    jg_.SetEscapeProbe(std::move(escapeProbe));
}

std::optional<Outcome> DialogFlow::Show(DialogState &state) {
    if (gatherWhileReading_) return ShowForRun(state);
    const ExtendedPrecisionScope precision;
    // What an earlier start left when it was stopped mid-save is of no use to anyone.
    RemoveStaleTemporaries(paths_.ExchangeFile());
    RemoveStaleTemporaries(paths_.datFile);
    bool read = false;
    try {
        read = jg_.OpenTempFile(paths_.ExchangeFile(), read_);
        jg_.S_Init();
        textStyles_ = TextStyleItems(jg_);
        state.ComboBox3 = kNoItem;
        OpenDatFile(paths_.datFile, state, read_);
    } catch (const std::bad_alloc &) {
        outOfMemory_ = true;
        return std::nullopt;
    }
    // Without the host's file every OK would end in "too few points", which sends the user
    // the wrong way: say what is missing before the dialog is used.
    if (!read) return NoExchangeFileOutcome(paths_, language_);
    return std::nullopt;
}

void DialogFlow::Show(DialogView &view) {
    phase_ = Phase::Open;
    outcome_ = {OutcomeKind::Cancelled, {}, {}};
    view.Progress(u"");
    DialogState state = ReadState(view);
    // A window not yet placed has no place of its own: the stored one, else the default.
    state.Fmx = DialogState{}.Fmx;
    state.Fmy = DialogState{}.Fmy;
    const std::optional<Outcome> end = Show(state);
    view.FillList(TextStyleList(), textStyles_);
    WriteState(view, state);
    view.Move({state.Fmx, state.Fmy});
    if (outOfMemory_) {
        // A window goes on, and its OK reports it; the run without one stops here.
        outcome_ = OutOfMemoryOutcome();
    } else if (end) {
        view.Message(end->messageKind, end->message);
        End(view, *end);
    }
}

void DialogFlow::Ok(DialogView &view, bool saveSettings) {
    if (phase_ != Phase::Open) return;
    const DialogState state = ReadState(view);
    if (const std::optional<CheckFailure> failure = Check(state)) {
        outcome_ = {OutcomeKind::CheckFailed, failure->control, std::u16string(failure->message)};
        view.Message(MessageKind::Plain, failure->message);
        if (const ControlSpec *control = FindControl(failure->control)) view.Focus(*control);
        return;
    }
    phase_ = Phase::Running;
    ViewSink sink(view);
    Outcome outcome = saveSettings ? RunAndSave(state, sink) : Run(state, sink);
    if (!outcome.message.empty()) view.Message(outcome.messageKind, outcome.message);
    End(view, std::move(outcome));
}

void DialogFlow::Cancel(DialogView &view) {
    if (phase_ != Phase::Open) return;
    End(view, {OutcomeKind::Cancelled, {}, {}});
}

void DialogFlow::End(DialogView &view, Outcome outcome) {
    outcome_ = std::move(outcome);
    phase_ = Phase::Closed;
    view.Close();
}

std::optional<Outcome> DialogFlow::ShowForRun(DialogState &state) {
    const ExtendedPrecisionScope precision;
    RemoveStaleTemporaries(paths_.ExchangeFile());
    RemoveStaleTemporaries(paths_.datFile);
    bool read = false;
    try {
        state.ComboBox3 = kNoItem;
        OpenDatFile(paths_.datFile, state, read_);
        gathered_.emplace(jg_.Blocks().gatheredPoints);
        uint64_t fileBytes = 0;
        const FileReader counted = [this, &fileBytes](
                                       const std::u16string &path,
                                       const std::function<void(std::string_view)> &take) {
            return read_(path, [&](std::string_view piece) {
                fileBytes += piece.size();
                take(piece);
            });
        };
        // Each piece's entities are dropped after it, its points kept.
        read = jg_.ReadTempFileInPieces(
            paths_.ExchangeFile(), jg_.Blocks().pieceEntities,
            [&](int) { gathered_->Gather(jg_, state, firstArg_); }, counted);
        gathered_->SetFileBytes(fileBytes);
        jg_.S_Init();
        textStyles_ = TextStyleItems(jg_);
    } catch (const std::bad_alloc &) {
        gathered_.reset();
        outOfMemory_ = true;
        return std::nullopt;
    }
    if (!read) return NoExchangeFileOutcome(paths_, language_);
    return std::nullopt;
}

Outcome OutOfMemoryOutcome() {
    return {OutcomeKind::OutOfMemory, {}, Utf8ToUtf16(kOutOfMemoryMessage)};
}

Outcome NoExchangeFileOutcome(const ToolPaths &paths, Language language) {
    const std::string folder = paths.folder.empty() ? "." : Utf16ToUtf8(paths.folder);
    return {OutcomeKind::NoExchangeFile,
            {},
            Utf8ToUtf16(MessageText(MessageId::ExchangeFileMissingBox, language,
                                    {Utf16ToUtf8(kExchangeFileName), folder})),
            MessageKind::Error};
}

Outcome DialogFlow::Run(const DialogState &state, RunSink &sink) {
    const std::lock_guard<std::mutex> lock(dataMutex_);
    if (outOfMemory_) return OutOfMemoryOutcome();
    try {
        points_ = PointList{};
        if (gathered_) {
            std::optional<Outcome> outcome =
                RunGaibuProcGathered(jg_, state, firstArg_, paths_.ExchangeFile(), *gathered_,
                                     points_, sink, save_, steps_);
            gathered_.reset();
            if (outcome) return *std::move(outcome);
            // A header line after the entities changed what their points are: read it whole.
            jg_.DataInit();
            if (!jg_.OpenTempFile(paths_.ExchangeFile(), read_))
                return NoExchangeFileOutcome(paths_, language_);
            jg_.S_Init();
        }
        return RunGaibuProc(jg_, state, firstArg_, paths_.ExchangeFile(), points_, sink, save_,
                            steps_);
    } catch (const std::bad_alloc &) {
        // What the run built is given back before anything else is asked of the heap.
        gathered_.reset();
        jg_.StopJwwGaibu();
        points_ = PointList{};
        return OutOfMemoryOutcome();
    }
}

void DialogFlow::SaveSettings(const DialogState &state) const {
    SaveDatFile(paths_.datFile, state, save_);
}

Outcome NotSavedOutcome(const ToolPaths &paths, Language language) {
    const std::u16string exchange = paths.ExchangeFile();
    const MessageId id = FileIsReadOnly(exchange) ? MessageId::LeftReadOnly : MessageId::NotWritten;
    return {OutcomeKind::NotSaved,
            {},
            Utf8ToUtf16(MessageText(id, language, {Utf16ToUtf8(exchange)})),
            MessageKind::Error};
}

Outcome DialogFlow::RunAndSave(const DialogState &state, RunSink &sink) {
    Outcome outcome = Run(state, sink);
    if (outcome.kind != OutcomeKind::OutOfMemory) SaveSettings(state);
    // The host would only say 未実行: the user learns here why nothing was drawn.
    if (outcome.kind == OutcomeKind::NotSaved && outcome.message.empty())
        outcome = NotSavedOutcome(paths_, language_);
    return outcome;
}

namespace {

// The run without a window as a view: its controls are a DialogState, its progress goes to
// the sink, and it shows no message (the outcome carries it).
class StateView final : public DialogView {
public:
    explicit StateView(RunSink &sink) : sink_(sink) {}
    int Index(const ControlSpec &c) const override { return state_.*c.index; }
    void SetIndex(const ControlSpec &c, int index) override { state_.*c.index = index; }
    std::u16string Text(const ControlSpec &c) const override { return state_.*c.text; }
    void SetText(const ControlSpec &c, const std::u16string &text) override {
        state_.*c.text = text;
    }
    bool Checked(const ControlSpec &c) const override { return state_.*c.flag; }
    void SetChecked(const ControlSpec &c, bool on) override { state_.*c.flag = on; }
    WindowPosition Position() const override { return {state_.Fmx, state_.Fmy}; }
    void Move(WindowPosition position) override {
        state_.Fmx = position.x;
        state_.Fmy = position.y;
    }
    void FillList(const ControlSpec &, std::span<const std::u16string>) override {}
    void Message(MessageKind, std::u16string_view) override {}
    void Focus(const ControlSpec &) override {}
    // The show's clearing of the line is a window's: the sink hears the run alone.
    void Progress(std::u16string_view text) override {
        if (!text.empty()) sink_.Progress(text);
    }
    void Close() override {}

private:
    RunSink &sink_;
    DialogState state_;
};

}  // namespace

Outcome RunWithoutWindow(const ToolPaths &paths, std::u16string_view firstArg, RunSink &sink,
                         const TextFileSaver &save, const RunSteps &steps, const FileReader &read,
                         const BlockSizes &blocks) {
    DialogFlow flow(paths, std::u16string(firstArg), save, steps, EscapeKeyDown, Language::Japanese,
                    read, blocks);
    StateView view(sink);
    // The product's gathering can be done while the file is read; a substituted one gets the
    // whole data.
    if (steps.gatherInOrder == FastRunSteps().gatherInOrder) flow.GatherWhileReading();
    // Without the host's file there is nothing to run on: the show says so before any
    // setting is checked, rather than reporting a selection without points.
    flow.Show(view);
    if (flow.Result().kind != OutcomeKind::Cancelled) return flow.Result();
    // The console tells a failed save in its own words: no settings file, no dialog text.
    flow.Ok(view, /*saveSettings=*/false);
    return flow.Result();
}
