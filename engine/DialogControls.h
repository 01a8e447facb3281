// The settings dialog as data: one row per control with its place, texts and tab position
// and, for a control that holds a value, its member of DialogState, its OK check and its
// line of the settings file (the row's place among the value rows gives it). Every toolkit
// renders these rows; the settings file and the OK checks read the same rows.
#pragma once

#include <span>
#include <string_view>

#include "engine/DialogState.h"

enum class ControlKind {
    Panel,
    Label,
    ComboBox,
    Edit,
    CheckBox,
    RadioGroup,
    GroupBox,
    Memo,
    Button
};

/// Which of the two fonts a control uses.
enum class FontKind { Normal, Small };

/// The keyboard role of a button.
enum class ButtonRole { None, Default, Cancel, Preview };

/// A rectangle in pixels of the parent's client area.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// The OK check of a value control: a list or radio group passes with one of its items
/// chosen, an edit box when its number passes.
struct ControlCheck {
    int order = -1;                          ///< place among the checks run on OK; -1 none
    std::u16string_view message = {};        ///< shown when the check fails
    bool (*passes)(double value) = nullptr;  ///< edit boxes only
};

/// One control of the dialog.
struct ControlSpec {
    std::u16string_view name = {};  ///< the control's name, also its name in messages to a view
    ControlKind kind = ControlKind::Label;
    std::u16string_view parent = {};   ///< name of the containing control; empty: the form
    PixelRect rect = {};               ///< w = h = 0: a label sized to its text
    std::u16string_view caption = {};  ///< text of labels, boxes, groups, buttons
    std::span<const std::u16string_view> items = {};  ///< list or radio items, memo lines
    int maxLength = 0;         ///< edit boxes: limit for typing, UTF-16 units; 0 none
    int columns = 0;           ///< radio groups: columns of buttons
    int tabIndex = -1;         ///< position in the tab order; -1 not reached by Tab
    int itemsAtShow = 0;       ///< lists filled at the show: how many items they get
    bool inputMethod = false;  ///< edit boxes and lists: input-method editing allowed
    FontKind font = FontKind::Normal;
    ButtonRole role = ButtonRole::None;
    bool centred = false;  ///< label text centred in rect
    // The value, for the controls that hold one (exactly one of these is set).
    int DialogState::*index = nullptr;            ///< lists and radio groups: an item index
    std::u16string DialogState::*text = nullptr;  ///< edit boxes: the text as typed
    bool DialogState::*flag = nullptr;            ///< check boxes
    ControlCheck check = {};

    constexpr bool HoldsValue() const { return index || text || flag; }
    /// Lists and radio groups: how many items they hold once shown.
    constexpr int ItemCount() const {
        return itemsAtShow > 0 ? itemsAtShow : static_cast<int>(items.size());
    }
};

namespace dialogrows {

// Numbers an edit box accepts.
constexpr bool Above0(double v) {
    return v > 0;
}
constexpr bool Above0AtMost1000(double v) {
    return v > 0 && v <= 1000;
}
constexpr bool Above0Below180(double v) {
    return v > 0 && v < 180;
}
constexpr bool AtLeast0(double v) {
    return v >= 0;
}

constexpr std::u16string_view kMemoLines[] = {u"◇累進寸法線の設定は",
                                              u"　水平・垂直寸法線等の",
                                              u"　設定とは別に呼出・",
                                              u"　登録しており、",
                                              u"　それらの設定を",
                                              u"　共有利用していません",
                                              u"　",
                                              u"◆ブロック図形内のもの",
                                              u"　は処理出来ませんので",
                                              u"　御注意下さい。",
                                              u"　ブロック編集内で行う",
                                              u"　場合には、本ソフトを",
                                              u"　Jw_cadのインストール・",
                                              u"　フォルダに配置して",
                                              u"　実行を行う必要がある",
                                              u"　場合があります。"};

/// The client area's size in pixels, never scaled, and the bottom strip with the buttons.
inline constexpr int kClientWidth = 494;
inline constexpr int kClientHeight = 479;  ///< client panel plus the bottom strip
inline constexpr int kBottomStripHeight = 41;

using K = ControlKind;
using S = DialogState;

// Every control, parents before their children. The value controls come in the order of
// their lines in the settings file (lines 0 and 1 hold the window position); each label
// sits beside its control. Positions are relative to the parent's client area.
// clang-format off
inline constexpr ControlSpec kControls[] = {
    {.name = u"Panel1", .kind = K::Panel,
     .rect = {0, 0, kClientWidth, kClientHeight - kBottomStripHeight}},
    {.name = u"Panel2", .kind = K::Panel,
     .rect = {0, kClientHeight - kBottomStripHeight, kClientWidth, kBottomStripHeight}},
    {.name = u"GroupBox1", .kind = K::GroupBox, .parent = u"Panel1", .rect = {157, 352, 332, 67},
     .caption = u"範囲選択時の取得する点"},

    {.name = u"Label6", .kind = K::Label, .parent = u"Panel1", .rect = {8, 8, 0, 0},
     .caption = u"起点"},
    {.name = u"ComboBox1", .kind = K::ComboBox, .parent = u"Panel1", .rect = {49, 4, 81, 24},
     .items = kStartMarks, .tabIndex = 0,
     .index = &S::ComboBox1, .check = {0, u"起点側の端点を指定して下さい"}},
    {.name = u"Label7", .kind = K::Label, .parent = u"Panel1", .rect = {8, 32, 0, 0},
     .caption = u"終点"},
    {.name = u"ComboBox2", .kind = K::ComboBox, .parent = u"Panel1", .rect = {48, 28, 81, 24},
     .items = kEndStyles, .tabIndex = 1,
     .index = &S::ComboBox2, .check = {1, u"終点側の端点・矢印を指定して下さい"}},
    {.name = u"Label2", .kind = K::Label, .parent = u"Panel1", .rect = {136, 8, 0, 0},
     .caption = u"寸法値の文字種"},
    {.name = u"ComboBox3", .kind = K::ComboBox, .parent = u"Panel1", .rect = {136, 28, 169, 24},
     .tabIndex = 2, .itemsAtShow = kTextStyleItemCount,
     .index = &S::ComboBox3, .check = {5, u"寸法値の文字種類を指定して下さい"}},
    {.name = u"Label13", .kind = K::Label, .parent = u"Panel1", .rect = {8, 140, 0, 0},
     .caption = u"寸法値の精度"},
    {.name = u"ComboBox4", .kind = K::ComboBox, .parent = u"Panel1", .rect = {200, 136, 105, 24},
     .items = kPrecisions, .tabIndex = 7,
     .index = &S::ComboBox4, .check = {6, u"寸法値の精度を指定して下さい"}},
    {.name = u"Label21", .kind = K::Label, .parent = u"Panel1", .rect = {8, 164, 0, 0},
     .caption = u"寸法値の丸め"},
    {.name = u"ComboBox5", .kind = K::ComboBox, .parent = u"Panel1", .rect = {200, 160, 105, 24},
     .items = kRoundings, .tabIndex = 12,
     .index = &S::ComboBox5, .check = {7, u"寸法値の丸め方法を指定して下さい"}},

    {.name = u"Label1", .kind = K::Label, .parent = u"Panel1", .rect = {8, 116, 0, 0},
     .caption = u"端点倍率"},
    {.name = u"Edit1", .kind = K::Edit, .parent = u"Panel1", .rect = {72, 112, 57, 24},
     .maxLength = 16, .tabIndex = 3,
     .text = &S::Edit1, .check = {2, u"端点（点マーカ）の倍率を指定して下さい", Above0}},
    {.name = u"Label20", .kind = K::Label, .parent = u"Panel1", .rect = {135, 116, 0, 0},
     .caption = u"（点マーカ　線矢印を除く）"},
    {.name = u"Label11", .kind = K::Label, .parent = u"Panel1", .rect = {136, 60, 0, 0},
     .caption = u"接頭文字"},
    {.name = u"Edit2", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 56, 105, 24},
     .maxLength = 32, .tabIndex = 4, .inputMethod = true,
     .text = &S::Edit2},
    {.name = u"Label12", .kind = K::Label, .parent = u"Panel1", .rect = {136, 84, 0, 0},
     .caption = u"接尾文字"},
    {.name = u"Edit3", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 80, 105, 24},
     .maxLength = 32, .tabIndex = 5, .inputMethod = true,
     .text = &S::Edit3},
    {.name = u"Label3", .kind = K::Label, .parent = u"Panel1", .rect = {8, 256, 0, 0},
     .caption = u"寸法値と水平線との距離"},
    {.name = u"Edit4", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 252, 57, 24},
     .maxLength = 16, .tabIndex = 6,
     .text = &S::Edit4},
    {.name = u"Label4", .kind = K::Label, .parent = u"Panel1", .rect = {264, 256, 0, 0},
     .caption = u"図寸mm"},
    {.name = u"Label5", .kind = K::Label, .parent = u"Panel1", .rect = {8, 280, 0, 0},
     .caption = u"計測点と寸法補助線の距離"},
    {.name = u"Edit5", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 276, 57, 24},
     .maxLength = 16, .tabIndex = 17,
     .text = &S::Edit5, .check = {10, u"計測点と寸法補助線の距離　を入力して下さい", AtLeast0}},
    {.name = u"Label8", .kind = K::Label, .parent = u"Panel1", .rect = {264, 280, 0, 0},
     .caption = u"図寸mm"},
    {.name = u"Label9", .kind = K::Label, .parent = u"Panel1", .rect = {8, 304, 0, 0},
     .caption = u"寸法補助線のはみ出し距離"},
    {.name = u"Edit6", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 300, 57, 24},
     .maxLength = 16, .tabIndex = 18,
     .text = &S::Edit6, .check = {11, u"寸法補助線のはみ出し距離　を入力して下さい", AtLeast0}},
    {.name = u"Label10", .kind = K::Label, .parent = u"Panel1", .rect = {264, 304, 0, 0},
     .caption = u"図寸mm"},
    {.name = u"Label15", .kind = K::Label, .parent = u"Panel1", .rect = {8, 52, 0, 0},
     .caption = u"（線矢印）", .font = FontKind::Small},
    {.name = u"Label17", .kind = K::Label, .parent = u"Panel1", .rect = {8, 69, 0, 0},
     .caption = u"長さ"},
    {.name = u"Edit7", .kind = K::Edit, .parent = u"Panel1", .rect = {48, 64, 33, 24},
     .maxLength = 8, .tabIndex = 8,
     .text = &S::Edit7, .check = {3, u"矢印の長さを入力して下さい", Above0AtMost1000}},
    {.name = u"Label18", .kind = K::Label, .parent = u"Panel1", .rect = {84, 69, 0, 0},
     .caption = u"図寸mm"},
    {.name = u"Label16", .kind = K::Label, .parent = u"Panel1", .rect = {8, 92, 0, 0},
     .caption = u"角度"},
    {.name = u"Edit8", .kind = K::Edit, .parent = u"Panel1", .rect = {48, 88, 33, 24},
     .maxLength = 8, .tabIndex = 9,
     .text = &S::Edit8, .check = {4, u"矢印の角度を入力して下さい", Above0Below180}},
    {.name = u"Label19", .kind = K::Label, .parent = u"Panel1", .rect = {84, 90, 0, 0},
     .caption = u"°"},
    {.name = u"Label14", .kind = K::Label, .parent = u"Panel1", .rect = {8, 328, 0, 0},
     .caption = u"起点の直径（点(・)を除く）"},
    {.name = u"Edit9", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 324, 57, 21},
     .maxLength = 16, .tabIndex = 19,
     .text = &S::Edit9, .check = {12, u"起点の直径　を入力して下さい", AtLeast0}},
    {.name = u"Label22", .kind = K::Label, .parent = u"Panel1", .rect = {264, 328, 0, 0},
     .caption = u"図寸mm"},

    {.name = u"RadioGroup1", .kind = K::RadioGroup, .parent = u"Panel1",
     .rect = {8, 184, 145, 41}, .caption = u"小数点以下の０表示", .items = kZeroDisplay, .columns = 2, .tabIndex = 13,
     .index = &S::RadioGroup1, .check = {8, u"寸法値の小数点以下０表示を無しか有りか指定して下さい"}},
    {.name = u"RadioGroup2", .kind = K::RadioGroup, .parent = u"Panel1",
     .rect = {160, 184, 145, 41}, .caption = u"寸法値の単位", .items = kUnits, .columns = 2, .tabIndex = 14,
     .index = &S::RadioGroup2, .check = {9, u"寸法値の単位をmmかｍか指定して下さい"}},
    {.name = u"CheckBox1", .kind = K::CheckBox, .parent = u"Panel1", .rect = {8, 232, 145, 17},
     .caption = u"３桁毎カンマ付加", .tabIndex = 10,
     .flag = &S::CheckBox1},
    {.name = u"CheckBox2", .kind = K::CheckBox, .parent = u"Panel1", .rect = {152, 232, 105, 17},
     .caption = u"単位の付加", .tabIndex = 11,
     .flag = &S::CheckBox2},
    {.name = u"CheckBox3", .kind = K::CheckBox, .parent = u"Panel1", .rect = {256, 232, 129, 17},
     .caption = u"寸法値を全角化", .tabIndex = 15,
     .flag = &S::CheckBox3},
    {.name = u"CheckBox4", .kind = K::CheckBox, .parent = u"Panel1", .rect = {384, 232, 105, 17},
     .caption = u"寸法図形化", .tabIndex = 16,
     .flag = &S::CheckBox4},
    {.name = u"RadioGroup3", .kind = K::RadioGroup, .parent = u"Panel1",
     .rect = {8, 352, 145, 65}, .caption = u"寸法値の位置", .items = kValuePositions, .columns = 1, .tabIndex = 20,
     .index = &S::RadioGroup3},

    {.name = u"CheckBox5", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {8, 16, 169, 17},
     .caption = u"高さ点側の線分の端点", .tabIndex = 21,
     .flag = &S::CheckBox5},
    {.name = u"CheckBox6", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {8, 32, 191, 17},
     .caption = u"高さ点反対側の線分の端点", .tabIndex = 22,
     .flag = &S::CheckBox6},
    {.name = u"CheckBox7", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {8, 48, 193, 17},
     .caption = u"点・点マーカの配置点", .tabIndex = 23,
     .flag = &S::CheckBox7},
    {.name = u"CheckBox8", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {210, 16, 119, 17},
     .caption = u"円弧の中心点", .tabIndex = 24,
     .flag = &S::CheckBox8},
    {.name = u"CheckBox9", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {210, 32, 119, 17},
     .caption = u"円弧の端点", .tabIndex = 25,
     .flag = &S::CheckBox9},

    {.name = u"Memo1", .kind = K::Memo, .parent = u"Panel1", .rect = {312, 0, 177, 225},
     .items = kMemoLines},
    {.name = u"LabelM", .kind = K::Label, .parent = u"Panel1", .rect = {1, 421, 492, 16},
     .centred = true},
    {.name = u"Button1", .kind = K::Button, .parent = u"Panel2", .rect = {4, 4, 85, 35},
     .caption = u"ＯＫ (&Y)", .tabIndex = 26, .role = ButtonRole::Default},
    {.name = u"Button2", .kind = K::Button, .parent = u"Panel2", .rect = {100, 4, 130, 35},
     .caption = u"キャンセル (&N)", .tabIndex = 27, .role = ButtonRole::Cancel},
    {.name = u"Button3", .kind = K::Button, .parent = u"Panel2", .rect = {240, 4, 130, 35},
     .caption = u"プレビュー (&P)", .tabIndex = 28, .role = ButtonRole::Preview},
};
// clang-format on

}  // namespace dialogrows

using dialogrows::kBottomStripHeight;
using dialogrows::kClientHeight;
using dialogrows::kClientWidth;

/// Every control, parents before their children; value controls in settings-file order.
inline constexpr std::span<const ControlSpec> kDialogControls = dialogrows::kControls;
inline std::span<const ControlSpec> DialogControls() noexcept {
    return kDialogControls;
}

/// The control of that name; nullptr when there is none.
const ControlSpec *FindControl(std::u16string_view name) noexcept;
/// Whether the value of a list or radio group names one of its items.
bool ItemChosen(const DialogState &state, const ControlSpec &control) noexcept;

// --- What the rows give ------------------------------------------------------------------

namespace dialogrows {

constexpr int CountIf(bool (*test)(const ControlSpec &)) {
    int n = 0;
    for (const ControlSpec &c : kControls) n += test(c) ? 1 : 0;
    return n;
}

constexpr bool ValueMatchesKind(const ControlSpec &c) {
    const int set = (c.index ? 1 : 0) + (c.text ? 1 : 0) + (c.flag ? 1 : 0);
    switch (c.kind) {
        case K::ComboBox:
        case K::RadioGroup:
            return set == 1 && c.index && c.ItemCount() > 0;
        case K::Edit:
            return set == 1 && c.text;
        case K::CheckBox:
            return set == 1 && c.flag;
        default:
            return set == 0;
    }
}

constexpr bool CheckFits(const ControlSpec &c) {
    if (c.check.order < 0) return c.check.message.empty() && !c.check.passes;
    if (!c.HoldsValue() || c.check.message.empty()) return false;
    // An edit box checks its number; a list or radio group checks that an item is chosen.
    return c.kind == K::Edit ? c.check.passes != nullptr
                             : c.index != nullptr && c.check.passes == nullptr;
}

// Each of 0 .. count - 1 taken by exactly one row.
constexpr bool Permutation(int (*key)(const ControlSpec &), int count) {
    for (int k = 0; k < count; ++k) {
        int holders = 0;
        for (const ControlSpec &c : kControls) holders += key(c) == k ? 1 : 0;
        if (holders != 1) return false;
    }
    return true;
}

constexpr bool ParentsComeFirst() {
    for (size_t i = 0; i < std::size(kControls); ++i) {
        if (kControls[i].parent.empty()) continue;
        bool found = false;
        for (size_t j = 0; j < i; ++j) found = found || kControls[j].name == kControls[i].parent;
        if (!found) return false;
    }
    return true;
}

}  // namespace dialogrows

/// Controls that hold a value: each has one line of the settings file.
inline constexpr int kValueControls =
    dialogrows::CountIf([](const ControlSpec &c) { return c.HoldsValue(); });
/// Controls reached by Tab.
inline constexpr int kTabStops =
    dialogrows::CountIf([](const ControlSpec &c) { return c.tabIndex >= 0; });
/// Checks run on OK.
inline constexpr int kOkChecks =
    dialogrows::CountIf([](const ControlSpec &c) { return c.check.order >= 0; });

static_assert(dialogrows::CountIf([](const ControlSpec &c) {
                  return !dialogrows::ValueMatchesKind(c);
              }) == 0,
              "a row's value member does not fit its kind, or a list has no items");
static_assert(dialogrows::CountIf([](const ControlSpec &c) { return !dialogrows::CheckFits(c); }) ==
                  0,
              "a check needs a value control, a message, and a number test exactly on edit boxes");
static_assert(dialogrows::Permutation([](const ControlSpec &c) { return c.tabIndex; }, kTabStops),
              "tab positions must be 0, 1, ... without gaps or repeats");
static_assert(dialogrows::Permutation([](const ControlSpec &c) { return c.check.order; },
                                      kOkChecks),
              "check places must be 0, 1, ... without gaps or repeats");
static_assert(dialogrows::ParentsComeFirst(), "a control's parent must come before it");
