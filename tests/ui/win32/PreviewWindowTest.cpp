// The Win32 preview window as a user handles it, through its messages: the picture fitted,
// the wheel zooming about the cursor, a drag moving it, a double click fitting again, the
// close box hiding it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "ui/win32/PreviewWindowWin32.h"

namespace {

std::shared_ptr<const PictureList> OneLine() {
    auto list = std::make_shared<PictureList>();
    list->BeginLayer({});
    Primitive line;
    line.a = {0, 0}, line.b = {100, 50};
    list->Draw(line);
    return list;
}

LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

}  // namespace

TEST(PreviewWindowWin32, WheelDragDoubleClickAndClose) {
    PreviewWindowWin32 window(u"", nullptr);
    HWND hwnd = window.Handle();
    ASSERT_NE(hwnd, nullptr);
    // A client area of 400 x 300.
    RECT frame{0, 0, 400, 300};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    RECT client{};
    GetClientRect(hwnd, &client);
    ASSERT_EQ(client.right, 400);
    ASSERT_EQ(client.bottom, 300);
    window.ShowPicture(nullptr, OneLine());
    const PreviewView &view = window.View();
    EXPECT_NEAR(view.Scale(), 3.7, 1e-9);

    // The wheel's position comes in screen coordinates.
    POINT at{250, 120};
    const Pt under = view.ToDrawing(at.x, at.y);
    POINT screen = at;
    ClientToScreen(hwnd, &screen);
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), At(screen.x, screen.y));
    EXPECT_NEAR(view.Scale(), 3.7 * 1.25, 1e-9);
    EXPECT_NEAR(view.ToWindow(under).x, at.x, 1e-9);
    EXPECT_NEAR(view.ToWindow(under).y, at.y, 1e-9);

    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(100, 100));
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(130, 90));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, At(130, 90));
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, At(200, 200));
    EXPECT_NEAR(view.ToWindow(under).x, at.x + 30, 1e-9);
    EXPECT_NEAR(view.ToWindow(under).y, at.y - 10, 1e-9);

    SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, At(10, 10));
    EXPECT_TRUE(view.Fitted());
    EXPECT_NEAR(view.Scale(), 3.7, 1e-9);

    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsWindow(hwnd));
}
