// The preview window with the Win32 API: shows the picture or, in its place, a message; the
// wheel zooms at the cursor, a drag moves, a double click fits. A large picture is painted
// into the window's bitmap a slice at a time, so that the dialog keeps answering.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ui/PreviewWindowBase.h"

class PreviewWindowWin32 : public PreviewWindowBase {
public:
    /// A hidden, resizable top-level window owned by `owner` (it closes with it); the
    /// selection is read from `exchangePath` when the first figure comes.
    PreviewWindowWin32(std::u16string exchangePath, HWND owner);
    ~PreviewWindowWin32();
    PreviewWindowWin32(const PreviewWindowWin32 &) = delete;
    PreviewWindowWin32 &operator=(const PreviewWindowWin32 &) = delete;

    HWND Handle() const { return hwnd_; }
    /// From any thread: shows the content on the window's thread.
    void Deliver(PreviewContent content) override;
    /// Placed beside its owner inside the monitor's work area, shown without taking the focus.
    void Open() override;
    void Close() override { ShowWindow(hwnd_, SW_HIDE); }

private:
    HWND hwnd_ = nullptr;
    HDC memory_ = nullptr;  // the window's image, painted a slice at a time
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    POINT dragFrom_{};
    bool dragging_ = false;
    std::mutex deliveredMutex_;
    std::optional<PreviewContent> delivered_;

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT message, WPARAM wp, LPARAM lp);
    void Restart() override;
    void Slice();
    void Paint();
};
