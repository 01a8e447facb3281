// The dialog without its toolkit: the OK checks, the settings file and the items of the
// text-style list.
#include "engine/DialogState.h"

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "platform/Platform.h"

namespace {

// Item counts of the drop-down lists and radio groups.
constexpr int kComboBox1Items = 4;
// These counts are the lengths of the item lists in DialogState.h (kStartMarks 4, kEndStyles 12,
// kPrecisions 9, kRoundings 3). ComboBox3's 11 is the current style plus the ten styles that
// TextStyleItems builds. CheckOk rejects any index at or past a count, so a list that grows needs
// its count raised here.
constexpr int kComboBox2Items = 12;
constexpr int kComboBox3Items = 11;
constexpr int kComboBox4Items = 9;
constexpr int kComboBox5Items = 3;
// One count serves all three radio groups, whose item lists (kZeroDisplay, kUnits,
// kValuePositions) have two entries each.
constexpr int kRadioGroupItems = 2;

// The settings file has exactly this many lines.
constexpr int kDatLines = 28;

// kNoItem (-1) fails this test, so a drop-down list with nothing chosen stops OK.
bool Chosen(int index, int count) {
    return index >= 0 && index < count;
}

// List index from the settings file: below 0 the first item, past the end no item.
int ListIndex(const std::u16string &line, int count) {
    // For example, "-3" becomes 0, and "12" for ComboBox2 (12 items) becomes kNoItem. That leaves
    // the list empty, and CheckOk then sends the user to it.
    const int i = StrToIntSafe(line);
    if (i < 0) return 0;
    if (i >= count) return kNoItem;
    return i;
}

// Radio-group index from the settings file: clamped to the existing buttons.
int GroupIndex(const std::u16string &line) {
    // Unlike a list, a radio group always ends up with a button chosen: "5" becomes 1 and "-2"
    // becomes 0.
    const int i = StrToIntSafe(line);
    if (i < 0) return 0;
    if (i >= kRadioGroupItems) return kRadioGroupItems - 1;
    return i;
}

// Any nonzero number, such as "2" or "-1", ticks the box.
bool Flag(const std::u16string &line) {
    return StrToIntSafe(line) != 0;
}

}  // namespace

// Checks the controls in dialog order and reports only the first failure, naming its control for
// the focus. Edit2, Edit3 and Edit4 are never checked. The tests are written negated, as !(x > 0),
// so a value that converts to NaN fails them too.
std::optional<CheckFailure> CheckOk(const DialogState &s) {
    const double edit1 = StrToFloatSafe(s.Edit1);
    const double edit7 = StrToFloatSafe(s.Edit7);
    const double edit8 = StrToFloatSafe(s.Edit8);
    const double edit5 = StrToFloatSafe(s.Edit5);
    const double edit6 = StrToFloatSafe(s.Edit6);
    const double edit9 = StrToFloatSafe(s.Edit9);

    if (!Chosen(s.ComboBox1, kComboBox1Items))
        return CheckFailure{u"ComboBox1", u"起点側の端点を指定して下さい"};
    if (!Chosen(s.ComboBox2, kComboBox2Items))
        return CheckFailure{u"ComboBox2", u"終点側の端点・矢印を指定して下さい"};
    if (!(edit1 > 0)) return CheckFailure{u"Edit1", u"端点（点マーカ）の倍率を指定して下さい"};
    // Bounds: the length must lie in (0, 1000] and the angle in (0, 180), so 180 itself is
    // refused.
    if (!(edit7 > 0 && edit7 <= 1000)) return CheckFailure{u"Edit7", u"矢印の長さを入力して下さい"};
    if (!(edit8 > 0 && edit8 < 180)) return CheckFailure{u"Edit8", u"矢印の角度を入力して下さい"};
    if (!Chosen(s.ComboBox3, kComboBox3Items))
        return CheckFailure{u"ComboBox3", u"寸法値の文字種類を指定して下さい"};
    if (!Chosen(s.ComboBox4, kComboBox4Items))
        return CheckFailure{u"ComboBox4", u"寸法値の精度を指定して下さい"};
    if (!Chosen(s.ComboBox5, kComboBox5Items))
        return CheckFailure{u"ComboBox5", u"寸法値の丸め方法を指定して下さい"};
    if (!Chosen(s.RadioGroup1, kRadioGroupItems))
        return CheckFailure{u"RadioGroup1",
                            u"寸法値の小数点以下０表示を無しか有りか指定して下さい"};
    if (!Chosen(s.RadioGroup2, kRadioGroupItems))
        return CheckFailure{u"RadioGroup2", u"寸法値の単位をmmかｍか指定して下さい"};
    // These three distances accept zero, unlike Edit1, Edit7 and Edit8.
    if (!(edit5 >= 0)) return CheckFailure{u"Edit5", u"計測点と寸法補助線の距離　を入力して下さい"};
    if (!(edit6 >= 0)) return CheckFailure{u"Edit6", u"寸法補助線のはみ出し距離　を入力して下さい"};
    if (!(edit9 >= 0)) return CheckFailure{u"Edit9", u"起点の直径　を入力して下さい"};
    return std::nullopt;
}

// Only the window position is reset to its default. A missing or unreadable file therefore leaves
// every control value as the caller passed it in.
void OpenDatFile(const std::u16string &path, DialogState &state) {
    state.Fmx = 50;
    state.Fmy = 50;
    if (!FileExistsSafe(path)) return;
    std::vector<std::u16string> lines;
    // The encoding LoadTextLines reports is not used afterwards; the save always writes UTF-8.
    TextEncoding encoding = TextEncoding::Utf8;
    if (!LoadTextLines(path, &lines, &encoding)) return;

    // Each line is applied in turn; a short file stops at its first missing line and the
    // controls after it keep what they hold.
    const int count = static_cast<int>(lines.size());
    // Lines past the 28th are ignored, so extra trailing lines do no harm.
    for (int i = 0; i < count && i < kDatLines; ++i) {
        const std::u16string &line = lines[static_cast<size_t>(i)];
        switch (i) {
            case 0:
                // The position is taken as it stands; bringing it back on screen is left to
                // DialogView::Move.
                state.Fmx = StrToIntSafe(line);
                break;
            case 1:
                state.Fmy = StrToIntSafe(line);
                break;
            case 2:
                state.ComboBox1 = ListIndex(line, kComboBox1Items);
                break;
            case 3:
                state.ComboBox2 = ListIndex(line, kComboBox2Items);
                break;
            case 4:
                state.ComboBox3 = ListIndex(line, kComboBox3Items);
                break;
            case 5:
                state.ComboBox4 = ListIndex(line, kComboBox4Items);
                break;
            case 6:
                state.ComboBox5 = ListIndex(line, kComboBox5Items);
                break;
            case 7:
                // Edit texts are copied whole and unchecked; CheckOk judges them only at OK.
                state.Edit1 = line;
                break;
            case 8:
                state.Edit2 = line;
                break;
            case 9:
                state.Edit3 = line;
                break;
            case 10:
                state.Edit4 = line;
                break;
            case 11:
                state.Edit5 = line;
                break;
            case 12:
                state.Edit6 = line;
                break;
            case 13:
                state.Edit7 = line;
                break;
            case 14:
                state.Edit8 = line;
                break;
            case 15:
                state.Edit9 = line;
                break;
            case 16:
                state.RadioGroup1 = GroupIndex(line);
                break;
            case 17:
                state.RadioGroup2 = GroupIndex(line);
                break;
            case 18:
                state.CheckBox1 = Flag(line);
                break;
            case 19:
                state.CheckBox2 = Flag(line);
                break;
            case 20:
                state.CheckBox3 = Flag(line);
                break;
            case 21:
                state.CheckBox4 = Flag(line);
                break;
            case 22:
                // RadioGroup3 sits between CheckBox4 and CheckBox5 in the file. SaveDatFile must
                // write the same order, or every later line shifts.
                state.RadioGroup3 = GroupIndex(line);
                break;
            case 23:
                state.CheckBox5 = Flag(line);
                break;
            case 24:
                state.CheckBox6 = Flag(line);
                break;
            case 25:
                state.CheckBox7 = Flag(line);
                break;
            case 26:
                state.CheckBox8 = Flag(line);
                break;
            case 27:
                state.CheckBox9 = Flag(line);
                break;
            default:
                break;
        }
    }
}

void SaveDatFile(const std::u16string &path, const DialogState &s) {
    // Exactly kDatLines entries, in the order OpenDatFile's switch reads them. Lists and radio
    // groups are written as indexes, so kNoItem is stored as "-1" and reads back as item 0.
    const std::vector<std::u16string> lines = {
        IntStr(s.Fmx),
        IntStr(s.Fmy),
        IntStr(s.ComboBox1),
        IntStr(s.ComboBox2),
        IntStr(s.ComboBox3),
        IntStr(s.ComboBox4),
        IntStr(s.ComboBox5),
        s.Edit1,
        s.Edit2,
        s.Edit3,
        s.Edit4,
        s.Edit5,
        s.Edit6,
        s.Edit7,
        s.Edit8,
        s.Edit9,
        IntStr(s.RadioGroup1),
        IntStr(s.RadioGroup2),
        BoolToStr01(s.CheckBox1),
        BoolToStr01(s.CheckBox2),
        BoolToStr01(s.CheckBox3),
        BoolToStr01(s.CheckBox4),
        IntStr(s.RadioGroup3),
        BoolToStr01(s.CheckBox5),
        BoolToStr01(s.CheckBox6),
        BoolToStr01(s.CheckBox7),
        BoolToStr01(s.CheckBox8),
        BoolToStr01(s.CheckBox9),
    };
    // The save replaces the file in one step; when it fails, no settings file is left at
    // all, so the next start falls back to the defaults instead of stale choices.
    if (!SaveTextLines(path, lines, TextEncoding::Utf8)) {
        if (FileExistsSafe(path)) DeleteFileSafe(path);
    }
}

// Item 0 is the host's current style, followed by styles 1 to 10 with their width, height and
// spacing. That makes exactly kComboBox3Items entries, so the reserve is exact.
std::vector<std::u16string> TextStyleItems(const TJGdata &jg) {
    std::vector<std::u16string> items;
    items.reserve(kComboBox3Items);
    // A current style number of 0 is shown as Free instead of No0.
    if (jg.CurMjs != 0)
        items.push_back(u"現在の文字種(No" + IntStr(jg.CurMjs) + u")");
    else
        items.push_back(u"現在の文字種(Free)");
    // Starts at 1, so Mojisyu must have valid entries at indexes 1 through 10.
    for (int k = 1; k <= 10; ++k) {
        const TJwwMojisyu &m = jg.Mojisyu[k];
        items.push_back(u"No" + IntStr(k) + u": W" + FloatStr(m.mw) + u" H" + FloatStr(m.mh) +
                        u" D" + FloatStr(m.md));
    }
    return items;
}
