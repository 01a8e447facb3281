// The preview window's messages: each one changes the view or the content and repaints,
// painting into a bitmap first so that a large picture does not flicker.
#include "ui/win32/PreviewWindowWin32.h"

#include <windowsx.h>

#include "render/PreviewLists.h"
#include "ui/win32/PicturePainterWin32.h"
#include "ui/win32/WideText.h"

namespace {

constexpr wchar_t kClass[] = L"CumdimPreview";
constexpr int kMessageMargin = 12;  // pixels around the message text

void RegisterOnce(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, kClass, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProcW;  // replaced at creation by the object's procedure
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
}

}  // namespace

PreviewWindowWin32::PreviewWindowWin32(HWND owner) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterOnce(instance);
    hwnd_ = CreateWindowExW(0, kClass, L"プレビュー", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, 480, 400, owner, nullptr, instance, nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    RECT client{};
    GetClientRect(hwnd_, &client);
    view_.Resize(client.right, client.bottom);
}

PreviewWindowWin32::~PreviewWindowWin32() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void PreviewWindowWin32::ShowPicture(std::shared_ptr<const PictureList> selection,
                                     std::shared_ptr<const PictureList> figure) {
    selection_ = std::move(selection), figure_ = std::move(figure);
    message_.clear();
    static const PictureList kNone;
    view_.SetExtent(PictureExtent(selection_ ? *selection_ : kNone, figure_ ? *figure_ : kNone));
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void PreviewWindowWin32::ShowMessage(const std::u16string &message) {
    message_ = message;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT CALLBACK PreviewWindowWin32::Procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    auto *self = reinterpret_cast<PreviewWindowWin32 *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wp, lp);
    return self->Handle(message, wp, lp);
}

LRESULT PreviewWindowWin32::Handle(UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
            view_.Resize(LOWORD(lp), HIWORD(lp));
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_MOUSEWHEEL: {
            POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};  // screen coordinates
            ScreenToClient(hwnd_, &at);
            view_.Wheel(GET_WHEEL_DELTA_WPARAM(wp), at.x, at.y);
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        }
        case WM_LBUTTONDOWN:
            dragging_ = true;
            dragFrom_ = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            SetCapture(hwnd_);
            return 0;
        case WM_MOUSEMOVE:
            if (dragging_) {
                const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
                view_.Pan(at.x - dragFrom_.x, at.y - dragFrom_.y);
                dragFrom_ = at;
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (dragging_ && message == WM_LBUTTONUP) ReleaseCapture();
            dragging_ = false;
            return 0;
        case WM_LBUTTONDBLCLK:
            view_.Fit();
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_CLOSE:
            ShowWindow(hwnd_, SW_HIDE);  // the dialog's button shows it again
            return 0;
    }
    return DefWindowProcW(hwnd_, message, wp, lp);
}

void PreviewWindowWin32::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap =
        CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (message_.empty()) {
        PaintPreview(memory, view_, selection_.get(), figure_.get());
    } else {
        FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT text{client.left + kMessageMargin, client.top + kMessageMargin,
                  client.right - kMessageMargin, client.bottom - kMessageMargin};
        HGDIOBJ font = SelectObject(memory, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(memory, TRANSPARENT);
        const std::wstring wide = ToWide(message_);
        DrawTextW(memory, wide.c_str(), static_cast<int>(wide.size()), &text,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(memory, font);
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(hwnd_, &ps);
}
