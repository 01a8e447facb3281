// The preview window with the Win32 API: shows the picture or, in its place, a message; the
// wheel zooms at the cursor, a drag moves, a double click fits. Draws what it is handed.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "render/PictureModel.h"
#include "render/PreviewView.h"

class PreviewWindowWin32 {
public:
    /// A hidden, resizable top-level window owned by `owner` (it closes with it).
    explicit PreviewWindowWin32(HWND owner);
    ~PreviewWindowWin32();
    PreviewWindowWin32(const PreviewWindowWin32 &) = delete;
    PreviewWindowWin32 &operator=(const PreviewWindowWin32 &) = delete;

    HWND Handle() const { return hwnd_; }
    /// The selection (grey) under the figure; the view fits them unless the user has moved it.
    void ShowPicture(std::shared_ptr<const PictureList> selection,
                     std::shared_ptr<const PictureList> figure);
    /// A message in place of the picture.
    void ShowMessage(const std::u16string &message);
    const PreviewView &View() const { return view_; }

private:
    HWND hwnd_ = nullptr;
    std::shared_ptr<const PictureList> selection_, figure_;
    std::u16string message_;
    PreviewView view_;
    POINT dragFrom_{};
    bool dragging_ = false;

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT message, WPARAM wp, LPARAM lp);
    void Paint();
};
