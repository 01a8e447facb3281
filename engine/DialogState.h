// The dialog's values as plain data and the fixed item lists of its drop-down lists and
// radio groups. The rows of DialogControls.h tie each value to its control, settings line
// and check.
#pragma once

#include <string>
#include <string_view>

/// Item index of a drop-down list with no item chosen.
inline constexpr int kNoItem = -1;

/// The values of the dialog's controls and the window position, under the controls'
/// names. Drop-down lists hold an item index or kNoItem; edit boxes hold their text
/// exactly as typed (or as loaded, whatever its length); radio groups an item index.
/// The initial values are the dialog's defaults.
struct DialogState {
    int Fmx = 50, Fmy = 50;   ///< window left and top edge, screen pixels
    int ComboBox1 = 0;        ///< start-mark style
    int ComboBox2 = 0;        ///< end style
    int ComboBox3 = kNoItem;  ///< text style of the values
    int ComboBox4 = 3;        ///< decimals
    int ComboBox5 = 2;        ///< rounding mode
    std::u16string Edit1 = u"1", Edit2, Edit3, Edit4 = u"0.5", Edit5 = u"2", Edit6 = u"2",
                   Edit7 = u"3", Edit8 = u"15", Edit9 = u"3";
    int RadioGroup1 = 0, RadioGroup2 = 0, RadioGroup3 = 0;
    bool CheckBox1 = false, CheckBox2 = false, CheckBox3 = false, CheckBox4 = false,
         CheckBox5 = false, CheckBox6 = false, CheckBox7 = false, CheckBox8 = false,
         CheckBox9 = false;
};

// --- The fixed item lists --------------------------------------------------------------

inline constexpr std::u16string_view kStartMarks[] = {u"円（○）", u"点ﾏｰｶ○", u"点（・）",
                                                      u"点ﾏｰｶ●"};
// The last item repeats item 1 on purpose: the index, not the text, selects the marker.
inline constexpr std::u16string_view kEndStyles[] = {u"線矢印", u"△", u"□",  u"Ｏ", u"○",  u"■",
                                                     u"▲",      u"●", u"～", u"＞", u"／", u"△"};
inline constexpr std::u16string_view kPrecisions[] = {u"1",        u"0.1",       u"0.01",
                                                      u"0.001",    u"0.0001",    u"0.00001",
                                                      u"0.000001", u"0.0000001", u"0.00000001"};
inline constexpr std::u16string_view kRoundings[] = {u"切り捨て", u"切り上げ", u"四捨五入"};
inline constexpr std::u16string_view kZeroDisplay[] = {u"無", u"有"};
inline constexpr std::u16string_view kUnits[] = {u"mm", u"ｍ"};
inline constexpr std::u16string_view kValuePositions[] = {u"寸法補助線", u"寸法線の上側"};
/// The text-style list holds the host's current style and its ten styles, filled at the show.
inline constexpr int kTextStyleItemCount = 11;
