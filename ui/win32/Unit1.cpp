// The settings dialog: a dialog window without a template's controls (they come from the
// control rows) that answers the flow's calls with Win32 windows; its events go to the flow.
#include "ui/win32/Unit1.h"

#include <utility>

#include "ui/ControlTable.h"
#include "ui/WindowPlacement.h"
#include "ui/win32/IconResource.h"
#include "ui/win32/PreviewWindowWin32.h"
#include "ui/win32/WideText.h"

namespace {

// The row of the preview's button.
const ControlSpec *PreviewButton() {
    for (const ControlSpec &row : DialogControls())
        if (row.role == ButtonRole::Preview) return &row;
    return nullptr;
}

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

// An empty dialog: no menu, the system's dialog class, no title; its size is set in pixels
// once it exists.
struct alignas(4) EmptyDialogTemplate {
    DLGTEMPLATE dialog;
    WORD menu = 0, windowClass = 0, title = 0;
};

void SetProgramIcon(HWND hwnd) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const auto &[which, metric] :
         {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        const int size = GetSystemMetrics(metric);
        const HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(CUMDIM_ICON_RESOURCE), IMAGE_ICON,
                                       size, size, LR_SHARED);
        if (icon) SendMessageW(hwnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
}

// The client area is the table's size in pixels, whatever frame the system draws.
void SetClientSize(HWND hwnd) {
    RECT r{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&r, kFormStyle, FALSE, kFormExStyle);
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TForm1::TForm1(ToolPaths paths, std::u16string firstArg, Language language, TextFileSaver save)
    : exchangePath_(paths.ExchangeFile()),
      flow_(std::move(paths), std::move(firstArg), std::move(save), FastRunSteps(), EscapeKeyDown,
            language),
      events_(flow_, [this]() -> PreviewWindowBase & {
          previewWindow_ = std::make_unique<PreviewWindowWin32>(exchangePath_, hwnd_);
          return *previewWindow_;
      }) {}

TForm1::~TForm1() {
    if (hwnd_ != nullptr) {
        SetWindowLongPtrW(hwnd_, DWLP_USER, 0);  // no more events for a form going away
        DestroyWindow(hwnd_);
    }
}

bool TForm1::Create() {
    EmptyDialogTemplate form{};
    form.dialog.style = kFormStyle;
    form.dialog.dwExtendedStyle = kFormExStyle;
    if (!CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &form.dialog, nullptr, DialogProc,
                                    reinterpret_cast<LPARAM>(this))) {
        return false;
    }
    events_.FormShow(*this);
    if (hwnd_ == nullptr) return true;  // the show ended the tool
    ShowWindow(hwnd_, SW_SHOW);
    MoveFocus(FocusTarget(TabOrder().front()->name));
    return true;
}

void TForm1::RunModal() {
    MSG msg;
    while (hwnd_ != nullptr) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The session is ending: close as Cancel, then let the quit reach the caller.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            if (hwnd_ != nullptr) events_.Button2Click(*this);
            return;
        }
        if (!IsDialogMessageW(hwnd_, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (hwnd_ != nullptr) UpdateDefaultButton();  // after a click moved the focus
    }
}

INT_PTR CALLBACK TForm1::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        reinterpret_cast<TForm1 *>(lParam)->hwnd_ = hwnd;
    }
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return form != nullptr ? form->HandleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowTextW(hwnd_, ToWide(kFormCaption).c_str());
            SetProgramIcon(hwnd_);
            SetClientSize(hwnd_);
            controls_ = CreateControlWindows(hwnd_, look_);
            LabelM = controls_.Find(u"LabelM");
            WriteState(*this, DialogState{});  // the defaults
            return FALSE;                      // the focus is set once the window is shown
        case WM_NEXTDLGCTL: {
            // Done here rather than by the dialog manager, which finds the default button
            // among the dialog's own children only, not inside the panels.
            const HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                                       : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
            if (target != nullptr) {
                SetFocus(target);
                if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
                    SendMessageW(target, EM_SETSEL, 0, -1);
                }
            }
            UpdateDefaultButton();
            SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        case WM_CTLCOLORDLG:
            return reinterpret_cast<INT_PTR>(look_.FormBrush());
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            // The read-only note asks as a static control does.
            const bool memo = reinterpret_cast<HWND>(lParam) == controls_.Find(u"Memo1");
            SetBkColor(reinterpret_cast<HDC>(wParam), ToColorRef(memo ? kMemoColour : kFormColour));
            return reinterpret_cast<INT_PTR>(memo ? look_.MemoBrush() : look_.FormBrush());
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            const bool pressed = code == BN_CLICKED || lParam == 0;  // a click, a key, a menu
            if (id == IDOK && pressed) {
                events_.Button1Click(*this);
            } else if (id == IDCANCEL && pressed) {
                events_.Button2Click(*this);
            } else if (id == ControlId(*PreviewButton()) && pressed) {
                events_.Button3Click(*this);
            } else if (code == BN_SETFOCUS || code == BN_KILLFOCUS) {
                UpdateDefaultButton();
            } else if (code == EN_CHANGE || code == CBN_SELCHANGE) {
                events_.ValueChanged(*this);
            } else if (code == BN_CLICKED) {
                events_.ValueChanged(*this);
                // A radio button chosen by click or arrow key becomes its group's tab stop.
                const auto &buttons =
                    controls_.RadioButtons(controls_.NameOf(reinterpret_cast<HWND>(lParam)));
                if (!buttons.empty()) SetRadioIndex(buttons, RadioIndex(buttons));
            }
            return TRUE;
        }
        case WM_CLOSE:  // the close box and the system menu act as Cancel
            events_.Button2Click(*this);
            return TRUE;
        default:
            return FALSE;
    }
}

int TForm1::Index(const ControlSpec &control) const {
    const std::vector<HWND> &buttons = controls_.RadioButtons(control.name);
    if (!buttons.empty()) return RadioIndex(buttons);
    const LRESULT index = SendMessageW(controls_.Find(control.name), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? kNoItem : static_cast<int>(index);
}

void TForm1::SetIndex(const ControlSpec &control, int index) {
    const std::vector<HWND> &buttons = controls_.RadioButtons(control.name);
    if (!buttons.empty()) {
        SetRadioIndex(buttons, index);
    } else {
        SendMessageW(controls_.Find(control.name), CB_SETCURSEL, index, 0);
    }
}

std::u16string TForm1::Text(const ControlSpec &control) const {
    return WindowText(controls_.Find(control.name));
}

void TForm1::SetText(const ControlSpec &control, const std::u16string &text) {
    // WM_SETTEXT ignores the typing limit, so a longer loaded text stays whole.
    SetWindowTextW(controls_.Find(control.name), ToWide(text).c_str());
}

bool TForm1::Checked(const ControlSpec &control) const {
    return SendMessageW(controls_.Find(control.name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::SetChecked(const ControlSpec &control, bool on) {
    SendMessageW(controls_.Find(control.name), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

WindowPosition TForm1::Position() const {
    RECT r;
    if (hwnd_ != nullptr && GetWindowRect(hwnd_, &r)) return {r.left, r.top};
    return placed_;
}

void TForm1::FillList(const ControlSpec &control, std::span<const std::u16string> items) {
    const HWND list = controls_.Find(control.name);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const std::u16string &item : items) {
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
    }
}

void TForm1::Focus(const ControlSpec &control) {
    MoveFocus(FocusTarget(control.name));
}

void TForm1::Progress(std::u16string_view text) {
    SetWindowTextW(LabelM, ToWide(text).c_str());
    RedrawWindow(LabelM, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The stored place, unless the window would not be seen whole there: then the least move
// into the work area of the nearest monitor.
void TForm1::Move(WindowPosition position) {
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    PixelRect placed{position.x, position.y, frame.right - frame.left, frame.bottom - frame.top};
    const PixelPoint centre = CentreOf(placed);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    const HMONITOR monitor = MonitorFromPoint({centre.x, centre.y}, MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
        const RECT &work = info.rcWork;
        placed = PlaceInside(placed,
                             {work.left, work.top, work.right - work.left, work.bottom - work.top});
    }
    SetWindowPos(hwnd_, nullptr, placed.x, placed.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = position;
}

HWND TForm1::FocusTarget(std::u16string_view name) const {
    const std::vector<HWND> &buttons = controls_.RadioButtons(name);
    if (!buttons.empty()) {
        const int index = RadioIndex(buttons);
        return buttons[index >= 0 ? index : 0];
    }
    return controls_.Find(name);
}

// The focused push button is the default (Enter presses it); elsewhere the button whose
// role is the default.
void TForm1::UpdateDefaultButton() {
    const HWND focus = GetFocus();
    HWND chosen = nullptr;
    for (const ControlSpec &spec : DialogControls()) {
        if (spec.kind != ControlKind::Button) continue;
        const HWND button = controls_.Find(spec.name);
        if (button == focus) chosen = button;
        if (chosen == nullptr && spec.role == ButtonRole::Default) chosen = button;
    }
    for (const ControlSpec &spec : DialogControls()) {
        if (spec.kind != ControlKind::Button) continue;
        const HWND button = controls_.Find(spec.name);
        const LONG_PTR want = button == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) != want) {
            SendMessageW(button, BM_SETSTYLE, want, TRUE);
        }
    }
}

// Through the dialog's own focus move, so that the default button follows the focus.
void TForm1::MoveFocus(HWND target) {
    if (target != nullptr)
        SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

void TForm1::Message(MessageKind kind, std::u16string_view text) {
    UINT icon = 0;
    if (kind == MessageKind::Confirmation) icon = MB_ICONQUESTION;
    if (kind == MessageKind::Error) icon = MB_ICONERROR;
    MessageBoxW(hwnd_, ToWide(text).c_str(), ToWide(kFormCaption).c_str(), MB_OK | icon);
}

void TForm1::Close() {
    events_.DialogClosing();
    if (hwnd_ == nullptr) return;
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);  // no more events for a window going away
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}
