// The settings dialog's table of controls and the placement of radio buttons.
#include "ui/ControlTable.h"

#include "engine/DialogState.h"

#include <algorithm>

namespace {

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

using K = ControlKind;

// Panel1 is the client panel, Panel2 the bottom strip with the two buttons. Positions are
// relative to the parent's client area; labels without a size take the size of their text.
// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = u"Panel1", .kind = K::Panel,
     .rect = {0, 0, kClientWidth, kClientHeight - kBottomStripHeight}},
    {.name = u"Panel2", .kind = K::Panel,
     .rect = {0, kClientHeight - kBottomStripHeight, kClientWidth, kBottomStripHeight}},

    {.name = u"Label6", .kind = K::Label, .parent = u"Panel1", .rect = {8, 8, 0, 0},
     .caption = u"起点"},
    {.name = u"ComboBox1", .kind = K::ComboBox, .parent = u"Panel1", .rect = {49, 4, 81, 24},
     .items = kStartMarks, .tabIndex = 0},
    {.name = u"Label7", .kind = K::Label, .parent = u"Panel1", .rect = {8, 32, 0, 0},
     .caption = u"終点"},
    {.name = u"ComboBox2", .kind = K::ComboBox, .parent = u"Panel1", .rect = {48, 28, 81, 24},
     .items = kEndStyles, .tabIndex = 1},
    {.name = u"Label15", .kind = K::Label, .parent = u"Panel1", .rect = {8, 52, 0, 0},
     .caption = u"（線矢印）", .font = FontKind::Small},
    {.name = u"Label17", .kind = K::Label, .parent = u"Panel1", .rect = {8, 69, 0, 0},
     .caption = u"長さ"},
    {.name = u"Edit7", .kind = K::Edit, .parent = u"Panel1", .rect = {48, 64, 33, 24},
     .maxLength = 8, .tabIndex = 8},
    {.name = u"Label18", .kind = K::Label, .parent = u"Panel1", .rect = {84, 69, 0, 0},
     .caption = u"図寸mm"},
    {.name = u"Label16", .kind = K::Label, .parent = u"Panel1", .rect = {8, 92, 0, 0},
     .caption = u"角度"},
    {.name = u"Edit8", .kind = K::Edit, .parent = u"Panel1", .rect = {48, 88, 33, 24},
     .maxLength = 8, .tabIndex = 9},
    {.name = u"Label19", .kind = K::Label, .parent = u"Panel1", .rect = {84, 90, 0, 0},
     .caption = u"°"},
    {.name = u"Label1", .kind = K::Label, .parent = u"Panel1", .rect = {8, 116, 0, 0},
     .caption = u"端点倍率"},
    {.name = u"Edit1", .kind = K::Edit, .parent = u"Panel1", .rect = {72, 112, 57, 24},
     .maxLength = 16, .tabIndex = 3},
    {.name = u"Label20", .kind = K::Label, .parent = u"Panel1", .rect = {135, 116, 0, 0},
     .caption = u"（点マーカ　線矢印を除く）"},

    {.name = u"Label2", .kind = K::Label, .parent = u"Panel1", .rect = {136, 8, 0, 0},
     .caption = u"寸法値の文字種"},
    {.name = u"ComboBox3", .kind = K::ComboBox, .parent = u"Panel1", .rect = {136, 28, 169, 24}, .tabIndex = 2},
    {.name = u"Label11", .kind = K::Label, .parent = u"Panel1", .rect = {136, 60, 0, 0},
     .caption = u"接頭文字"},
    {.name = u"Edit2", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 56, 105, 24},
     .maxLength = 32, .tabIndex = 4, .inputMethod = true},
    {.name = u"Label12", .kind = K::Label, .parent = u"Panel1", .rect = {136, 84, 0, 0},
     .caption = u"接尾文字"},
    {.name = u"Edit3", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 80, 105, 24},
     .maxLength = 32, .tabIndex = 5, .inputMethod = true},
    {.name = u"Label13", .kind = K::Label, .parent = u"Panel1", .rect = {8, 140, 0, 0},
     .caption = u"寸法値の精度"},
    {.name = u"ComboBox4", .kind = K::ComboBox, .parent = u"Panel1", .rect = {200, 136, 105, 24},
     .items = kPrecisions, .tabIndex = 7},
    {.name = u"Label21", .kind = K::Label, .parent = u"Panel1", .rect = {8, 164, 0, 0},
     .caption = u"寸法値の丸め"},
    {.name = u"ComboBox5", .kind = K::ComboBox, .parent = u"Panel1", .rect = {200, 160, 105, 24},
     .items = kRoundings, .tabIndex = 12},
    {.name = u"RadioGroup1", .kind = K::RadioGroup, .parent = u"Panel1",
     .rect = {8, 184, 145, 41}, .caption = u"小数点以下の０表示", .items = kZeroDisplay, .columns = 2, .tabIndex = 13},
    {.name = u"RadioGroup2", .kind = K::RadioGroup, .parent = u"Panel1",
     .rect = {160, 184, 145, 41}, .caption = u"寸法値の単位", .items = kUnits, .columns = 2, .tabIndex = 14},

    {.name = u"CheckBox1", .kind = K::CheckBox, .parent = u"Panel1", .rect = {8, 232, 145, 17},
     .caption = u"３桁毎カンマ付加", .tabIndex = 10},
    {.name = u"CheckBox2", .kind = K::CheckBox, .parent = u"Panel1", .rect = {152, 232, 105, 17},
     .caption = u"単位の付加", .tabIndex = 11},
    {.name = u"CheckBox3", .kind = K::CheckBox, .parent = u"Panel1", .rect = {256, 232, 129, 17},
     .caption = u"寸法値を全角化", .tabIndex = 15},
    {.name = u"CheckBox4", .kind = K::CheckBox, .parent = u"Panel1", .rect = {384, 232, 105, 17},
     .caption = u"寸法図形化", .tabIndex = 16},

    {.name = u"Label3", .kind = K::Label, .parent = u"Panel1", .rect = {8, 256, 0, 0},
     .caption = u"寸法値と水平線との距離"},
    {.name = u"Edit4", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 252, 57, 24},
     .maxLength = 16, .tabIndex = 6},
    {.name = u"Label4", .kind = K::Label, .parent = u"Panel1", .rect = {264, 256, 0, 0},
     .caption = u"図寸mm"},
    {.name = u"Label5", .kind = K::Label, .parent = u"Panel1", .rect = {8, 280, 0, 0},
     .caption = u"計測点と寸法補助線の距離"},
    {.name = u"Edit5", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 276, 57, 24},
     .maxLength = 16, .tabIndex = 17},
    {.name = u"Label8", .kind = K::Label, .parent = u"Panel1", .rect = {264, 280, 0, 0},
     .caption = u"図寸mm"},
    {.name = u"Label9", .kind = K::Label, .parent = u"Panel1", .rect = {8, 304, 0, 0},
     .caption = u"寸法補助線のはみ出し距離"},
    {.name = u"Edit6", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 300, 57, 24},
     .maxLength = 16, .tabIndex = 18},
    {.name = u"Label10", .kind = K::Label, .parent = u"Panel1", .rect = {264, 304, 0, 0},
     .caption = u"図寸mm"},
    {.name = u"Label14", .kind = K::Label, .parent = u"Panel1", .rect = {8, 328, 0, 0},
     .caption = u"起点の直径（点(・)を除く）"},
    {.name = u"Edit9", .kind = K::Edit, .parent = u"Panel1", .rect = {200, 324, 57, 21},
     .maxLength = 16, .tabIndex = 19},
    {.name = u"Label22", .kind = K::Label, .parent = u"Panel1", .rect = {264, 328, 0, 0},
     .caption = u"図寸mm"},

    {.name = u"RadioGroup3", .kind = K::RadioGroup, .parent = u"Panel1",
     .rect = {8, 352, 145, 65}, .caption = u"寸法値の位置", .items = kValuePositions, .columns = 1, .tabIndex = 20},
    {.name = u"GroupBox1", .kind = K::GroupBox, .parent = u"Panel1", .rect = {157, 352, 332, 67},
     .caption = u"範囲選択時の取得する点"},
    {.name = u"CheckBox5", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {8, 16, 169, 17},
     .caption = u"高さ点側の線分の端点", .tabIndex = 21},
    {.name = u"CheckBox6", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {8, 32, 191, 17},
     .caption = u"高さ点反対側の線分の端点", .tabIndex = 22},
    {.name = u"CheckBox7", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {8, 48, 193, 17},
     .caption = u"点・点マーカの配置点", .tabIndex = 23},
    {.name = u"CheckBox8", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {210, 16, 119, 17},
     .caption = u"円弧の中心点", .tabIndex = 24},
    {.name = u"CheckBox9", .kind = K::CheckBox, .parent = u"GroupBox1", .rect = {210, 32, 119, 17},
     .caption = u"円弧の端点", .tabIndex = 25},

    {.name = u"Memo1", .kind = K::Memo, .parent = u"Panel1", .rect = {312, 0, 177, 225},
     .items = kMemoLines},
    {.name = u"LabelM", .kind = K::Label, .parent = u"Panel1", .rect = {1, 421, 492, 16},
     .centred = true},

    {.name = u"Button1", .kind = K::Button, .parent = u"Panel2", .rect = {4, 4, 85, 35},
     .caption = u"ＯＫ (&Y)", .tabIndex = 26, .role = ButtonRole::Default},
    {.name = u"Button2", .kind = K::Button, .parent = u"Panel2", .rect = {100, 4, 130, 35},
     .caption = u"キャンセル (&N)", .tabIndex = 27, .role = ButtonRole::Cancel},
};
// clang-format on

}  // namespace

std::span<const ControlSpec> DialogControls() noexcept {
    return kControls;
}

const ControlSpec *FindControl(std::u16string_view name) noexcept {
    for (const ControlSpec &c : kControls) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

std::vector<const ControlSpec *> TabOrder() {
    std::vector<const ControlSpec *> order;
    for (const ControlSpec &c : kControls) {
        if (c.tabIndex >= 0) order.push_back(&c);
    }
    std::sort(order.begin(), order.end(),
              [](const ControlSpec *a, const ControlSpec *b) { return a->tabIndex < b->tabIndex; });
    return order;
}

PixelRect RadioItemRect(const ControlSpec &group, int index, int textHeight) noexcept {
    const int count = static_cast<int>(group.items.size());
    if (group.kind != ControlKind::RadioGroup || group.columns < 1 || index < 0 || index >= count) {
        return {};
    }
    // Buttons fill the columns top to bottom; the area under the caption is shared evenly
    // between the rows and what does not divide goes half above, half below.
    const int perColumn = (count + group.columns - 1) / group.columns;
    const int width = (group.rect.w - 10) / group.columns;
    const int area = std::max(0, group.rect.h - textHeight - 5);
    const int height = area / perColumn;
    const int top = textHeight + 1 + (area % perColumn) / 2;
    return {8 + (index / perColumn) * width, top + (index % perColumn) * height, width, height};
}
