// The dialog's flow: show, OK, close after OK, shared by every front end.
#include "engine/DialogFlow.h"

#include <utility>

#include "engine/SettingsFile.h"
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
                       std::function<bool()> escapeProbe)
    : paths_(std::move(paths)),
      firstArg_(std::move(firstArg)),
      save_(std::move(save)),
      steps_(steps) {
    jg_.SetEscapeProbe(std::move(escapeProbe));
}

void DialogFlow::Show(DialogState &state) {
    jg_.OpenTempFile(paths_.ExchangeFile());
    jg_.S_Init();
    textStyles_ = TextStyleItems(jg_);
    state.ComboBox3 = kNoItem;
    OpenDatFile(paths_.datFile, state);
}

Outcome DialogFlow::Run(const DialogState &state, RunSink &sink) {
    points_ = PointList{};
    return RunGaibuProc(jg_, state, firstArg_, paths_.ExchangeFile(), points_, sink, save_, steps_);
}

void DialogFlow::SaveSettings(const DialogState &state) const {
    SaveDatFile(paths_.datFile, state, save_);
}

Outcome RunWithoutWindow(const ToolPaths &paths, std::u16string_view firstArg, RunSink &sink,
                         const TextFileSaver &save, const RunSteps &steps) {
    DialogFlow flow(paths, std::u16string(firstArg), save, steps);
    DialogState state;
    flow.Show(state);
    if (const std::optional<CheckFailure> failure = flow.Check(state)) {
        return {OutcomeKind::CheckFailed, failure->control, std::u16string(failure->message)};
    }
    return flow.Run(state, sink);
}
