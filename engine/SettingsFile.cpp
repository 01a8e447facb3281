// The settings file: line 0 and 1 the window position, then one line per value of the
// binding table, in its order.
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

void ApplyLine(const DialogField &field, const std::u16string &line, DialogState &state) {
    switch (field.kind) {
        case FieldKind::List:
            state.*field.index = ListIndex(line, field.itemCount);
            break;
        case FieldKind::Choice:
            state.*field.index = GroupIndex(line, field.itemCount);
            break;
        case FieldKind::Text:
            state.*field.text = line;
            break;
        case FieldKind::Flag:
            state.*field.flag = StrToIntSafe(line) != 0;
            break;
    }
}

std::u16string LineOf(const DialogField &field, const DialogState &state) {
    switch (field.kind) {
        case FieldKind::List:
        case FieldKind::Choice:
            return IntStr(state.*field.index);
        case FieldKind::Text:
            return state.*field.text;
        case FieldKind::Flag:
            return BoolToStr01(state.*field.flag);
    }
    return {};
}

}  // namespace

void OpenDatFile(const std::u16string &path, DialogState &state) {
    state.Fmx = 50;
    state.Fmy = 50;
    if (!FileExistsSafe(path)) return;
    // Only the lines the file is known to hold are kept: whatever follows them (another
    // program's padding, say) is read past without decoding or storing it.
    std::vector<std::u16string> lines;
    lines.reserve(kDatLines);
    TextLineReader reader([&lines](std::u16string_view line) {
        if (lines.size() < kDatLines) lines.emplace_back(line);
    });
    const bool read = ReadFilePieces(path, [&](std::string_view piece) {
        if (lines.size() < kDatLines) reader.Feed(piece);
    });
    if (!read) return;
    reader.Finish();

    const size_t count = lines.size();
    if (count > 0) state.Fmx = StrToIntSafe(lines[0]);
    if (count > 1) state.Fmy = StrToIntSafe(lines[1]);
    for (const DialogField &field : DialogFields()) {
        const size_t line = static_cast<size_t>(field.settingsLine);
        if (line >= count) break;
        ApplyLine(field, lines[line], state);
    }
}

void SaveDatFile(const std::u16string &path, const DialogState &state, const TextFileSaver &save) {
    std::vector<std::u16string> lines = {IntStr(state.Fmx), IntStr(state.Fmy)};
    for (const DialogField &field : DialogFields()) lines.push_back(LineOf(field, state));
    // The save replaces the file in one step: when it fails, the old file stays whole.
    SaveTextLines(path, lines, TextEncoding::Utf8, save);
}
