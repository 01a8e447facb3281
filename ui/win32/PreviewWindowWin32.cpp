// The preview window's messages: each one changes the view or the content and paints anew.
// The slices run on a timer, whose messages come after the keyboard's and the mouse's.
#include "ui/win32/PreviewWindowWin32.h"

#include <windowsx.h>

#include <algorithm>
#include <chrono>

#include "render/PreviewLists.h"
#include "ui/WindowPlacement.h"
#include "ui/win32/PicturePainterWin32.h"
#include "ui/win32/WideText.h"

namespace {

constexpr wchar_t kClass[] = L"CumdimPreview";
constexpr int kMessageMargin = 12;               // pixels around the message text
constexpr std::chrono::milliseconds kSlice{15};  // of painting between two looks at the messages
constexpr size_t kSlicePrimitives = 2048;        // painted between two looks at the clock
constexpr UINT_PTR kSliceTimer = 1;
// The message carries nothing: the content waits in delivered_ under its mutex.
constexpr UINT kDelivered = WM_APP + 1;  // content handed over from another thread

// The class is looked up first, so each further window of the process reuses the registration.
void RegisterOnce(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, kClass, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;  // replaced at creation by the object's procedure
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
}

}  // namespace

// The object is stored in the window before the procedure is swapped, so Procedure finds it from
// the first message it gets. Restart then makes the bitmap at the client size and starts painting.
PreviewWindowWin32::PreviewWindowWin32(std::u16string exchangePath, HWND owner)
    : PreviewWindowBase(std::move(exchangePath)) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterOnce(instance);
    hwnd_ = CreateWindowExW(0, kClass, L"プレビュー", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, 480, 400, owner, nullptr, instance, nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    RECT client{};
    GetClientRect(hwnd_, &client);
    view_.Resize(client.right, client.bottom);
    Restart();
}

// The pointer is cleared before the window is destroyed, so the messages of the destruction go to
// DefWindowProcW. The memory DC gets its first bitmap back before both are deleted.
PreviewWindowWin32::~PreviewWindowWin32() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (memory_) {
        SelectObject(memory_, oldBitmap_);
        DeleteDC(memory_);
        DeleteObject(bitmap_);
    }
}

// Only the window's size is taken from its rectangle; PlaceBeside puts it next to the dialog
// inside the work area of the dialog's monitor. If any query fails the window is shown where it
// is, and it never takes the focus.
void PreviewWindowWin32::Open() {
    const HWND owner = GetWindow(hwnd_, GW_OWNER);
    RECT dialog{}, window{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (owner && GetWindowRect(owner, &dialog) && GetWindowRect(hwnd_, &window) &&
        GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT &work = monitor.rcWork;
        const PixelRect placed = PlaceBeside(
            {dialog.left, dialog.top, dialog.right - dialog.left, dialog.bottom - dialog.top},
            {0, 0, window.right - window.left, window.bottom - window.top},
            {work.left, work.top, work.right - work.left, work.bottom - work.top});
        SetWindowPos(hwnd_, nullptr, placed.x, placed.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

// Called from another thread: a content not yet taken by the window is replaced, so only the
// newest is shown.
void PreviewWindowWin32::Deliver(PreviewContent content) {
    {
        const std::lock_guard<std::mutex> lock(deliveredMutex_);
        delivered_ = std::move(content);
    }
    PostMessageW(hwnd_, kDelivered, 0, 0);
}

// The bitmap is made anew only when the size changes, and is at least 1 by 1 for an empty client
// area. oldBitmap_ keeps only the bitmap the fresh memory DC came with, for the destructor. While
// a message is shown no list is painted, since Paint draws the message instead.
void PreviewWindowWin32::Restart() {
    const int width = std::max(view_.Width(), 1), height = std::max(view_.Height(), 1);
    BITMAP size{};
    if (!bitmap_ || !GetObjectW(bitmap_, sizeof size, &size) || size.bmWidth != width ||
        size.bmHeight != height) {
        HDC screen = GetDC(hwnd_);
        if (!memory_) memory_ = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(hwnd_, screen);
        HGDIOBJ old = SelectObject(memory_, bitmap);
        if (bitmap_)
            DeleteObject(bitmap_);
        else
            oldBitmap_ = old;
        bitmap_ = bitmap;
    }
    const RECT all{0, 0, width, height};
    FillRect(memory_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    progress_.Start({content_.message.empty() ? content_.selection.get() : nullptr,
                     content_.message.empty() ? content_.figure.get() : nullptr});
    Slice();
}

// Each slice paints in steps of 2048 primitives until the picture is done or 15 ms have passed.
// The canvas goes out of scope before the invalidation, so the DC's state is back when Paint
// copies it.
void PreviewWindowWin32::Slice() {
    {
        GdiCanvas canvas(memory_);
        // Not GetTickCount: its steps of 10 to 16 ms would double a slice.
        const auto start = std::chrono::steady_clock::now();
        while (!progress_.Continue(view_, canvas, kSlicePrimitives) &&
               std::chrono::steady_clock::now() - start < kSlice) {
        }
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
    // Setting the timer again under its one identifier resets it, so one slice at a time is
    // pending.
    if (progress_.Done())
        KillTimer(hwnd_, kSliceTimer);
    else
        SetTimer(hwnd_, kSliceTimer, USER_TIMER_MINIMUM, nullptr);
}

// Messages before the constructor stores the object, or after the destructor clears it, get the
// default handling.
LRESULT CALLBACK PreviewWindowWin32::Procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    auto *self = reinterpret_cast<PreviewWindowWin32 *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wp, lp);
    return self->Handle(message, wp, lp);
}

// Every change of the view calls Restart, which throws away what was painted and paints again from
// the start.
LRESULT PreviewWindowWin32::Handle(UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            Paint();
            return 0;
        case WM_TIMER:
            if (wp == kSliceTimer) Slice();
            return 0;
        case kDelivered: {
            std::optional<PreviewContent> content;
            {
                const std::lock_guard<std::mutex> lock(deliveredMutex_);
                content.swap(delivered_);
            }
            if (content) Show(std::move(*content));
            return 0;
        }
        case WM_SIZE:
            view_.Resize(LOWORD(lp), HIWORD(lp));
            Restart();
            return 0;
        case WM_MOUSEWHEEL: {
            // The wheel message gives screen coordinates, unlike the button messages.
            POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};  // screen coordinates
            ScreenToClient(hwnd_, &at);
            view_.Wheel(GET_WHEEL_DELTA_WPARAM(wp), at.x, at.y);
            Restart();
            return 0;
        }
        case WM_LBUTTONDOWN:
            dragging_ = true;
            dragFrom_ = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            // The capture keeps the moves and the release coming while the mouse is outside the
            // window.
            SetCapture(hwnd_);
            return 0;
        case WM_MOUSEMOVE:
            if (dragging_) {
                const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
                view_.Pan(at.x - dragFrom_.x, at.y - dragFrom_.y);
                dragFrom_ = at;
                Restart();
            }
            return 0;
        case WM_LBUTTONUP:
            if (dragging_) ReleaseCapture();
            dragging_ = false;
            return 0;
        // A drag ends also when the capture is taken away without a button release.
        case WM_CAPTURECHANGED:
            dragging_ = false;
            return 0;
        case WM_LBUTTONDBLCLK:
            view_.Fit();
            Restart();
            return 0;
        case WM_CLOSE:
            // The window is hidden, not destroyed, so the object and its painting stay for the
            // next Open.
            ShowWindow(hwnd_, SW_HIDE);  // the dialog's button shows it again
            if (closed_) closed_();
            return 0;
    }
    return DefWindowProcW(hwnd_, message, wp, lp);
}

// The bitmap is copied as it stands, possibly half painted; later slices invalidate it again. A
// message is drawn centred and wrapped on white instead.
void PreviewWindowWin32::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (content_.message.empty()) {
        BitBlt(dc, 0, 0, client.right, client.bottom, memory_, 0, 0, SRCCOPY);
    } else {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT text{client.left + kMessageMargin, client.top + kMessageMargin,
                  client.right - kMessageMargin, client.bottom - kMessageMargin};
        HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        const std::wstring wide = ToWide(content_.message);
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &text,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, font);
    }
    EndPaint(hwnd_, &ps);
}
