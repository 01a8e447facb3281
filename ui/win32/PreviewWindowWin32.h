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

#include "render/PictureCanvas.h"
#include "render/PreviewView.h"
#include "render/PreviewLists.h"
#include "ui/PreviewPictures.h"

class PreviewWindowWin32 : public PreviewPictures {
public:
    /// A hidden, resizable top-level window owned by `owner` (it closes with it); the
    /// selection is read from `exchangePath` when the first figure comes.
    PreviewWindowWin32(std::u16string exchangePath, HWND owner);
    ~PreviewWindowWin32();
    PreviewWindowWin32(const PreviewWindowWin32 &) = delete;
    PreviewWindowWin32 &operator=(const PreviewWindowWin32 &) = delete;

    HWND Handle() const { return hwnd_; }
    /// The picture or the message; the view fits a new picture unless the user has moved it.
    void Show(PreviewContent content);
    /// From any thread: shows the content on the window's thread.
    void Deliver(PreviewContent content) override;
    /// Placed beside its owner inside the monitor's work area, shown without taking the focus.
    void Open() override;
    void Close() override { ShowWindow(hwnd_, SW_HIDE); }
    /// Called when the user has closed the window by its close box.
    void OnClosed(std::function<void()> closed) { closed_ = std::move(closed); }
    void ShowPicture(std::shared_ptr<const PictureList> selection,
                     std::shared_ptr<const PictureList> figure) {
        const Box extent =
            PictureExtent(selection ? *selection : PictureList{}, figure ? *figure : PictureList{});
        Show({std::move(selection), std::move(figure), {}, extent});
    }
    void ShowMessage(const std::u16string &message) { Show({nullptr, nullptr, message, {}}); }
    const PreviewView &View() const { return view_; }
    const PreviewContent &Content() const { return content_; }
    /// How many contents have been shown.
    int Shown() const { return shown_; }
    /// The whole picture is in the window's bitmap.
    bool Painted() const { return progress_.Done(); }

private:
    HWND hwnd_ = nullptr;
    PreviewContent content_;
    PreviewView view_;
    int shown_ = 0;
    HDC memory_ = nullptr;  // the window's image, painted a slice at a time
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    PaintProgress progress_;
    POINT dragFrom_{};
    bool dragging_ = false;
    std::function<void()> closed_;
    std::mutex deliveredMutex_;
    std::optional<PreviewContent> delivered_;

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT message, WPARAM wp, LPARAM lp);
    void Restart();
    void Slice();
    void Paint();
};
