// Control windows from the control table. Containers (the panels and the group boxes) pass
// their children's notifications and colour requests on to the dialog, and the dialog
// manager walks into them for Tab, arrows and access keys (WS_EX_CONTROLPARENT). The tab
// order is the order of the windows among their siblings.
#include "ui/win32/ControlWindows.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <climits>

#include "engine/DialogState.h"
#include "ui/win32/WideText.h"

namespace {

constexpr wchar_t kPanelClass[] = L"CumdimPanel";
constexpr int kFirstControlId = 100;
constexpr int kFirstRadioId = 1000;
constexpr int kDropDownRows = 12;  ///< items shown by an open list before it scrolls

bool GoesToTheDialog(UINT message) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORDLG:
            return true;
        default:
            return false;
    }
}

// Panels have the form's colour, asked of the dialog as it paints its own background.
LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (GoesToTheDialog(message)) return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    if (message == WM_ERASEBKGND) {
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(hwnd), WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterPanelClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PanelProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kPanelClass;
    RegisterClassExW(&wc);  // a second dialog in the same process finds it registered
}

// A group box holding controls sends their messages on, as a panel does.
LRESULT CALLBACK ContainerSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR) {
    if (GoesToTheDialog(message)) return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The read-only note is reached by clicking only; Tab, Enter and Esc keep their dialog
// meaning there instead of going into the text.
LRESULT CALLBACK MemoSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    if (message == WM_GETDLGCODE) {
        return result & ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    }
    return result;
}

struct WindowRecipe {
    const wchar_t *windowClass;
    DWORD style;
    DWORD exStyle;
};

WindowRecipe RecipeFor(const ControlSpec &spec) {
    const DWORD tab = spec.tabIndex >= 0 ? WS_TABSTOP | WS_GROUP : 0;
    switch (spec.kind) {
        case ControlKind::Panel:
            return {kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
        case ControlKind::Label:
            return {L"STATIC", static_cast<DWORD>(SS_NOPREFIX | (spec.centred ? SS_CENTER : 0)), 0};
        case ControlKind::ComboBox:
            return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | tab, 0};
        case ControlKind::Edit:
            return {L"EDIT", ES_AUTOHSCROLL | tab, WS_EX_CLIENTEDGE};
        case ControlKind::CheckBox:
            return {L"BUTTON", BS_AUTOCHECKBOX | tab, 0};
        case ControlKind::RadioGroup:
        case ControlKind::GroupBox:
            return {L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT};
        case ControlKind::Memo:
            // Without ES_AUTOHSCROLL a multi-line edit wraps its lines.
            return {L"EDIT",
                    ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL,
                    WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {L"BUTTON",
                    (spec.role == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                        BS_NOTIFY | tab,
                    0};
    }
    return {L"STATIC", 0, 0};
}

HWND MakeWindow(const WindowRecipe &recipe, HWND parent, const PixelRect &r,
                std::u16string_view text, int id) {
    return CreateWindowExW(recipe.exStyle, recipe.windowClass, ToWide(text).c_str(),
                           WS_CHILD | WS_VISIBLE | recipe.style, r.x, r.y, r.w, r.h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

SIZE TextSize(HWND control, HFONT font, std::u16string_view text) {
    SIZE size{0, 0};
    if (HDC dc = GetDC(control)) {
        const HGDIOBJ old = SelectObject(dc, font);
        RECT r{0, 0, 0, 0};
        const std::wstring w = ToWide(text);
        DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &r,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        size = {r.right - r.left, r.bottom - r.top};
        SelectObject(dc, old);
        ReleaseDC(control, dc);
    }
    return size;
}

// A closed drop-down list is as high as its font makes it; the height of its selection
// field is set so that the closed list takes the table's height. How the field's height
// adds up to the window's differs between systems, so the window is measured after each try.
void FitClosedHeight(HWND combo, int wanted) {
    LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    if (field == CB_ERR) return;
    for (int attempt = 0; attempt < 4; ++attempt) {
        RECT r;
        GetWindowRect(combo, &r);
        const int difference = wanted - (r.bottom - r.top);
        if (difference == 0 || field + difference <= 0) return;
        field += difference;
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
}

void FillItems(HWND hwnd, const ControlSpec &spec) {
    if (spec.kind == ControlKind::ComboBox) {
        for (std::u16string_view item : spec.items) {
            SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
        }
    } else if (spec.kind == ControlKind::Memo) {
        std::u16string text;
        for (std::u16string_view line : spec.items) {
            if (!text.empty()) text += u"\r\n";
            text += line;
        }
        SetWindowTextW(hwnd, ToWide(text).c_str());
    }
}

// Where a control comes in its parent's tab order: its own tab position, or for a box
// without one the first position inside it; controls that Tab never reaches come last.
int TabKey(const ControlSpec &spec) {
    if (spec.tabIndex >= 0) return spec.tabIndex;
    int key = INT_MAX;
    for (const ControlSpec &c : DialogControls()) {
        if (c.parent == spec.name) key = std::min(key, TabKey(c));
    }
    return key;
}

// Tab follows the order of the windows among their siblings (the first is on top).
void OrderSiblingsForTab(const ControlWindows &windows) {
    std::vector<std::u16string_view> parents{u""};
    for (const ControlSpec &c : DialogControls()) {
        if (std::find(parents.begin(), parents.end(), c.parent) == parents.end()) {
            parents.push_back(c.parent);
        }
    }
    for (std::u16string_view parent : parents) {
        std::vector<const ControlSpec *> children;
        for (const ControlSpec &c : DialogControls()) {
            if (c.parent == parent) children.push_back(&c);
        }
        std::stable_sort(
            children.begin(), children.end(),
            [](const ControlSpec *a, const ControlSpec *b) { return TabKey(*a) < TabKey(*b); });
        HWND after = HWND_TOP;
        for (const ControlSpec *c : children) {
            const HWND hwnd = windows.Find(c->name);
            SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            after = hwnd;
        }
    }
}

}  // namespace

HWND ControlWindows::Find(std::u16string_view name) const {
    const auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second;
}

const std::vector<HWND> &ControlWindows::RadioButtons(std::u16string_view group) const {
    static const std::vector<HWND> kNone;
    const auto it = radioButtons_.find(group);
    return it == radioButtons_.end() ? kNone : it->second;
}

std::u16string_view ControlWindows::NameOf(HWND hwnd) const {
    for (const auto &[name, window] : windows_) {
        if (window == hwnd) return name;
    }
    for (const auto &[name, buttons] : radioButtons_) {
        if (std::find(buttons.begin(), buttons.end(), hwnd) != buttons.end()) return name;
    }
    return {};
}

ControlWindows CreateControlWindows(HWND form, const FormLook &look) {
    RegisterPanelClass();
    ControlWindows windows;
    int radioId = kFirstRadioId;
    for (const ControlSpec &spec : DialogControls()) {
        const HWND parent = spec.parent.empty() ? form : windows.Find(spec.parent);
        const HFONT font = look.Font(spec.font);
        const WindowRecipe recipe = RecipeFor(spec);
        PixelRect rect = spec.rect;
        if (spec.kind == ControlKind::ComboBox) {
            // The window's height includes the open list.
            const int rows =
                std::max<int>(static_cast<int>(spec.items.size()), kTextStyleItemCount);
            rect.h += std::min(rows, kDropDownRows) * look.NormalTextHeight() + 4;
        }
        const HWND hwnd =
            MakeWindow(recipe, parent, rect, spec.kind == ControlKind::Memo ? u"" : spec.caption,
                       ControlId(spec));
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        FillItems(hwnd, spec);
        switch (spec.kind) {
            case ControlKind::Label:
                if (spec.rect.w == 0) {
                    const SIZE size = TextSize(hwnd, font, spec.caption);
                    SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
                break;
            case ControlKind::ComboBox:
                FitClosedHeight(hwnd, spec.rect.h);
                break;
            case ControlKind::Edit:
                if (spec.maxLength > 0) SendMessageW(hwnd, EM_SETLIMITTEXT, spec.maxLength, 0);
                break;
            case ControlKind::RadioGroup: {
                SetWindowSubclass(hwnd, ContainerSubclass, 0, 0);
                std::vector<HWND> &buttons = windows.radioButtons_[std::u16string(spec.name)];
                for (int i = 0; i < static_cast<int>(spec.items.size()); ++i) {
                    const PixelRect r = RadioItemRect(spec, i, look.NormalTextHeight());
                    const DWORD group = i == 0 ? WS_GROUP : 0;
                    const HWND button = MakeWindow({L"BUTTON", BS_AUTORADIOBUTTON | group, 0}, hwnd,
                                                   r, spec.items[i], radioId++);
                    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
                    buttons.push_back(button);
                }
                break;
            }
            case ControlKind::GroupBox:
                SetWindowSubclass(hwnd, ContainerSubclass, 0, 0);
                break;
            case ControlKind::Memo:
                SetWindowSubclass(hwnd, MemoSubclass, 0, 0);
                break;
            case ControlKind::Panel:
            case ControlKind::CheckBox:
            case ControlKind::Button:
                break;
        }
        // Numbers and list choices are typed without the input method; only the boxes the
        // table marks take Japanese text.
        if ((spec.kind == ControlKind::Edit || spec.kind == ControlKind::ComboBox) &&
            !spec.inputMethod) {
            ImmAssociateContext(hwnd, nullptr);
        }
        windows.windows_.emplace(std::u16string(spec.name), hwnd);
    }
    OrderSiblingsForTab(windows);
    return windows;
}

int ControlId(const ControlSpec &row) {
    switch (row.role) {
        case ButtonRole::Default:
            return IDOK;
        case ButtonRole::Cancel:
            return IDCANCEL;
        case ButtonRole::None:
        case ButtonRole::Preview:
            break;
    }
    return kFirstControlId + static_cast<int>(&row - DialogControls().data());
}

void SetRadioIndex(const std::vector<HWND> &buttons, int index) {
    if (buttons.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(buttons.size()) - 1);
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        SendMessageW(buttons[i], BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
        LONG_PTR style = GetWindowLongPtrW(buttons[i], GWL_STYLE);
        style = i == index ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
        SetWindowLongPtrW(buttons[i], GWL_STYLE, style);
    }
}

int RadioIndex(const std::vector<HWND> &buttons) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (SendMessageW(buttons[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return i;
    }
    return kNoItem;
}
