// The settings file: line 0 and 1 the window position, then one line per value control of
// the rows, in their order.
#include "engine/SettingsFile.h"

#include <vector>

#include "helpers/MyFunc.h"
#include "platform/TextCodec.h"

namespace {

// List index from the settings file: below 0 the first item, past the end no item.
int ListIndex(const std::u16string &line, int count) {
    const int i = StrToIntSafe(line);
    if (i < 0) return 0;
    if (i >= count) return kNoItem;
    return i;
}

// Radio-group index from the settings file: clamped to the existing buttons.
int GroupIndex(const std::u16string &line, int count) {
    const int i = StrToIntSafe(line);
    if (i < 0) return 0;
    if (i >= count) return count - 1;
    return i;
}

void ApplyLine(const ControlSpec &control, const std::u16string &line, DialogState &state) {
    if (control.text) {
        state.*control.text = line;
    } else if (control.flag) {
        state.*control.flag = StrToIntSafe(line) != 0;
    } else if (control.kind == ControlKind::RadioGroup) {
        state.*control.index = GroupIndex(line, control.ItemCount());
    } else {
        state.*control.index = ListIndex(line, control.ItemCount());
    }
}

std::u16string LineOf(const ControlSpec &control, const DialogState &state) {
    if (control.text) return state.*control.text;
    if (control.flag) return BoolToStr01(state.*control.flag);
    return IntStr(state.*control.index);
}

}  // namespace

void OpenDatFile(const std::u16string &path, DialogState &state, const FileReader &read) {
    state.Fmx = DialogState{}.Fmx;
    state.Fmy = DialogState{}.Fmy;
    // Only the lines the file is known to hold are kept: whatever follows them (another
    // program's padding, say) is read past without decoding or storing it.
    std::vector<std::u16string> lines;
    lines.reserve(kDatLines);
    TextLineReader reader([&lines](std::u16string_view line) {
        if (lines.size() < kDatLines) lines.emplace_back(line);
    });
    const bool whole = read(path, [&](std::string_view piece) {
        if (lines.size() < kDatLines) reader.Feed(piece);
    });
    if (!whole) return;
    reader.Finish();

    const size_t count = lines.size();
    if (count > 0) state.Fmx = StrToIntSafe(lines[0]);
    if (count > 1) state.Fmy = StrToIntSafe(lines[1]);
    size_t line = 2;
    for (const ControlSpec &control : kDialogControls) {
        if (!control.HoldsValue()) continue;
        if (line >= count) break;
        ApplyLine(control, lines[line++], state);
    }
}

void SaveDatFile(const std::u16string &path, const DialogState &state, const TextFileSaver &save) {
    std::vector<std::u16string> lines = {IntStr(state.Fmx), IntStr(state.Fmy)};
    for (const ControlSpec &control : kDialogControls) {
        if (control.HoldsValue()) lines.push_back(LineOf(control, state));
    }
    // The save replaces the file in one step: when it fails, the old file stays whole.
    SaveTextLines(path, lines, TextEncoding::Utf8, save);
}
