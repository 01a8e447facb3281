// The dialog's values as plain data, with the settings file, the OK checks and the
// text-style list: everything of the dialog that needs no toolkit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TJGdata;

/// Item index of a drop-down list with no item chosen.
inline constexpr int kNoItem = -1;

/// The values of the dialog's controls and the window position, under the controls'
/// names. Drop-down lists hold an item index or kNoItem; edit boxes hold their text
/// exactly as typed (or as loaded, whatever its length); radio groups an item index.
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

/// A failed OK check: the control to focus and the message to show.
struct CheckFailure {
    std::u16string_view control;  ///< the control's name, e.g. u"Edit7"
    std::u16string_view message;
};

/// The thirteen OK checks in their order; the first failure, or nothing when all pass.
std::optional<CheckFailure> CheckOk(const DialogState &state);

/// Applies the settings file at path over state (window position 50, 50 first).
void OpenDatFile(const std::u16string &path, DialogState &state);
/// Writes the 28 lines of the settings file; on failure removes the file, reports nothing.
void SaveDatFile(const std::u16string &path, const DialogState &state);

/// The eleven items of ComboBox3 for the host's current and ten text styles.
std::vector<std::u16string> TextStyleItems(const TJGdata &jg);
