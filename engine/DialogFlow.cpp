// The dialog's flow: show, OK, close after OK, shared by every front end.
#include "engine/DialogFlow.h"

#include <new>
#include <utility>

#include "engine/SettingsFile.h"
#include "helpers/ExtendedPrecision.h"
#include "helpers/MyFunc.h"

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

DialogFlow::DialogFlow(ToolPaths paths, std::u16string firstArg, TextFileSaver save, RunSteps steps,
                       std::function<bool()> escapeProbe, Language language, FileReader read)
    : paths_(std::move(paths)),
      firstArg_(std::move(firstArg)),
      save_(std::move(save)),
      read_(std::move(read)),
      steps_(steps),
      language_(language) {
    jg_.SetEscapeProbe(std::move(escapeProbe));
}

std::optional<Outcome> DialogFlow::Show(DialogState &state) {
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
        return RunGaibuProc(jg_, state, firstArg_, paths_.ExchangeFile(), points_, sink, save_,
                            steps_);
    } catch (const std::bad_alloc &) {
        // What the run built is given back before anything else is asked of the heap.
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

Outcome RunWithoutWindow(const ToolPaths &paths, std::u16string_view firstArg, RunSink &sink,
                         const TextFileSaver &save, const RunSteps &steps, const FileReader &read) {
    DialogFlow flow(paths, std::u16string(firstArg), save, steps, EscapeKeyDown, Language::Japanese,
                    read);
    DialogState state;
    // Without the host's file there is nothing to run on: say so before any setting is
    // checked, rather than reporting a selection without points.
    const std::optional<Outcome> end = flow.Show(state);
    if (flow.OutOfMemory()) return OutOfMemoryOutcome();
    if (end) return *end;
    if (const std::optional<CheckFailure> failure = flow.Check(state)) {
        return {OutcomeKind::CheckFailed, failure->control, std::u16string(failure->message)};
    }
    return flow.Run(state, sink);
}
