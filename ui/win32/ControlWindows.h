// The control table made into Win32 windows inside the dialog window: every control at its
// place with its texts, items, limit, font, input-method state and tab order.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ControlTable.h"
#include "ui/win32/FormLook.h"

/// The windows of the controls, under the controls' names.
class ControlWindows {
public:
    /// The control's window (a radio group's box); nullptr for an unknown name.
    HWND Find(std::u16string_view name) const;
    /// The buttons of a radio group in item order; empty for any other control.
    const std::vector<HWND> &RadioButtons(std::u16string_view group) const;
    /// The name of the control that owns `hwnd` (a radio button's group); empty if none.
    std::u16string_view NameOf(HWND hwnd) const;

private:
    friend ControlWindows CreateControlWindows(HWND, const FormLook &);
    std::map<std::u16string, HWND, std::less<>> windows_;
    std::map<std::u16string, std::vector<HWND>, std::less<>> radioButtons_;
};

/// Creates every control of the table inside `form`, a dialog window whose procedure
/// answers WM_CTLCOLORDLG with the form's brush. The controls that have a button role get
/// the dialog's IDOK and IDCANCEL as identifiers.
ControlWindows CreateControlWindows(HWND form, const FormLook &look);

/// The identifier (GetDlgCtrlID) of the window of `row`, a row of the control table: IDOK
/// and IDCANCEL for the buttons with those roles, else one of its own, unique in the dialog.
/// A radio group's buttons are numbered in item order from 1000 on.
int ControlId(const ControlSpec &row);

/// Checks button `index` of a radio group (clamped to its buttons); the checked button is
/// the group's one stop of the tab order.
void SetRadioIndex(const std::vector<HWND> &buttons, int index);
/// The checked button of a radio group, or kNoItem.
int RadioIndex(const std::vector<HWND> &buttons);
