// The settings dialog: a dialog window without a template's controls (they come from the
// control table), filled from the exchange data and the settings file, checked on OK and
// running the figure while it is still on screen after the close was asked for.
#include "ui/win32/Unit1.h"

#include <utility>

#include "ui/ControlTable.h"
#include "ui/WindowPlacement.h"
#include "ui/win32/IconResource.h"
#include "ui/win32/WideText.h"

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

// An empty dialog: no menu, the system's dialog class, no title; its size is set in pixels
// once it exists.
struct alignas(4) EmptyDialogTemplate {
    DLGTEMPLATE dialog;
    WORD menu = 0, windowClass = 0, title = 0;
};

// Sends the run's progress to LabelM, painted at once.
class LabelSink final : public RunSink {
public:
    explicit LabelSink(HWND label) : label_(label) {}
    void Progress(std::u16string_view text) override {
        SetWindowTextW(label_, ToWide(text).c_str());
        RedrawWindow(label_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

private:
    HWND label_;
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
    : paths_(std::move(paths)),
      firstArg_(std::move(firstArg)),
      save_(std::move(save)),
      language_(language) {}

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
    if (const std::optional<Outcome> end = FormShow()) {
        // The tool ends before the window is used: its message, then the close as by Cancel.
        exitCode_ = DialogFlow::DialogExitCode(*end);
        ShowMessage(end->message, end->messageKind);
        Button2Click();
        return true;
    }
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
            if (hwnd_ != nullptr) Button2Click();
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
            WriteState(DialogState{});  // the defaults
            return FALSE;               // the focus is set once the window is shown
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
                Button1Click();
            } else if (id == IDCANCEL && pressed) {
                Button2Click();
            } else if (code == BN_SETFOCUS || code == BN_KILLFOCUS) {
                UpdateDefaultButton();
            } else if (code == BN_CLICKED) {
                // A radio button chosen by click or arrow key becomes its group's tab stop.
                const auto &buttons =
                    controls_.RadioButtons(controls_.NameOf(reinterpret_cast<HWND>(lParam)));
                if (!buttons.empty()) SetRadioIndex(buttons, RadioIndex(buttons));
            }
            return TRUE;
        }
        case WM_CLOSE:  // the close box and the system menu act as Cancel
            Button2Click();
            return TRUE;
        default:
            return FALSE;
    }
}

DialogState TForm1::ReadState() const {
    DialogState s;
    s.Fmx = Fmx;
    s.Fmy = Fmy;
    for (const ControlSpec &f : kDialogControls) {
        if (!f.HoldsValue()) continue;
        const HWND w = controls_.Find(f.name);
        switch (f.kind) {
            case ControlKind::ComboBox: {
                const LRESULT index = SendMessageW(w, CB_GETCURSEL, 0, 0);
                s.*f.index = index == CB_ERR ? kNoItem : static_cast<int>(index);
                break;
            }
            case ControlKind::RadioGroup:
                s.*f.index = RadioIndex(controls_.RadioButtons(f.name));
                break;
            case ControlKind::Edit:
                s.*f.text = WindowText(w);
                break;
            default:
                s.*f.flag = SendMessageW(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
                break;
        }
    }
    return s;
}

void TForm1::WriteState(const DialogState &s) {
    Fmx = s.Fmx;
    Fmy = s.Fmy;
    for (const ControlSpec &f : kDialogControls) {
        if (!f.HoldsValue()) continue;
        const HWND w = controls_.Find(f.name);
        switch (f.kind) {
            case ControlKind::ComboBox: {
                // An index outside the list chooses nothing, so that OK asks for it.
                const int index = s.*f.index;
                const LRESULT count = SendMessageW(w, CB_GETCOUNT, 0, 0);
                SendMessageW(w, CB_SETCURSEL, index >= 0 && index < count ? index : -1, 0);
                break;
            }
            case ControlKind::RadioGroup:
                SetRadioIndex(controls_.RadioButtons(f.name), s.*f.index);
                break;
            case ControlKind::Edit:
                // WM_SETTEXT ignores the typing limit, so a longer loaded text stays whole.
                SetWindowTextW(w, ToWide(s.*f.text).c_str());
                break;
            default:
                SendMessageW(w, BM_SETCHECK, s.*f.flag ? BST_CHECKED : BST_UNCHECKED, 0);
                break;
        }
    }
}

std::optional<Outcome> TForm1::FormShow() {
    SetWindowTextW(LabelM, L"");
    OKflag = false;
    flow_ = std::make_unique<DialogFlow>(paths_, firstArg_, save_, FastRunSteps(), EscapeKeyDown,
                                         language_);
    DialogState state = ReadState();
    std::optional<Outcome> end = flow_->Show(state);
    const HWND styles = controls_.Find(u"ComboBox3");
    SendMessageW(styles, CB_RESETCONTENT, 0, 0);
    for (const std::u16string &item : flow_->TextStyles()) {
        SendMessageW(styles, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
    }
    WriteState(state);
    PlaceWindow();
    return end;
}

// The stored place, unless the window would not be seen whole there: then the least move
// into the work area of the nearest monitor.
void TForm1::PlaceWindow() {
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    PixelRect placed{Fmx, Fmy, frame.right - frame.left, frame.bottom - frame.top};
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

void TForm1::ShowMessage(std::u16string_view text, MessageKind kind) {
    UINT icon = 0;
    if (kind == MessageKind::Confirmation) icon = MB_ICONQUESTION;
    if (kind == MessageKind::Error) icon = MB_ICONERROR;
    MessageBoxW(hwnd_, ToWide(text).c_str(), ToWide(kFormCaption).c_str(), MB_OK | icon);
}

void TForm1::Button1Click() {
    if (!flow_ || closing_) return;
    if (const std::optional<CheckFailure> failure = flow_->Check(ReadState())) {
        ShowMessage(failure->message);
        MoveFocus(FocusTarget(failure->control));
        return;
    }
    OKflag = true;
    Close();
}

void TForm1::Button2Click() {
    if (closing_) return;
    OKflag = false;
    Close();
}

// Every way of closing ends here, so the close handling runs exactly once per close.
void TForm1::Close() {
    if (closing_ || hwnd_ == nullptr) return;
    closing_ = true;
    FormClose();
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    closing_ = false;
}

void TForm1::FormClose() {
    if (OKflag && flow_) RunGaibuProc();
    flow_.reset();
}

void TForm1::RunGaibuProc() {
    LabelSink sink(LabelM);
    RECT r;
    if (GetWindowRect(hwnd_, &r)) {
        Fmx = r.left;
        Fmy = r.top;
    }
    const Outcome outcome = flow_->RunAndSave(ReadState(), sink);
    exitCode_ = DialogFlow::DialogExitCode(outcome);
    // Only the run's own message is shown; a failed save leaves no file, which the host
    // reads as "not executed".
    if (!outcome.message.empty()) ShowMessage(outcome.message, outcome.messageKind);
}
