// What the preview window keeps and answers alike in every toolkit: the content shown, the
// view's place and zoom, how far the picture is painted, and whom the close box tells. The
// toolkit's window paints, places and takes the events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "render/PictureCanvas.h"
#include "render/PreviewLists.h"
#include "render/PreviewView.h"
#include "ui/PreviewPictures.h"

class PreviewWindowBase : public PreviewPictures {
public:
    using PreviewPictures::PreviewPictures;

    /// Called when the user has closed the window by its close box.
    void OnClosed(std::function<void()> closed) { closed_ = std::move(closed); }
    /// The picture or the message; the view fits a new picture unless the user has moved it.
    void Show(PreviewContent content) {
        content_ = std::move(content);
        ++shown_;
        if (content_.message.empty()) view_.SetExtent(content_.extent);
        Restart();
    }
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
    /// The whole picture is in the window's image.
    bool Painted() const { return progress_.Done(); }

protected:
    ~PreviewWindowBase() = default;

    PreviewContent content_;
    PreviewView view_;
    PaintProgress progress_;
    std::function<void()> closed_;

private:
    int shown_ = 0;

    /// Paints the picture anew from its first slice.
    virtual void Restart() = 0;
};
