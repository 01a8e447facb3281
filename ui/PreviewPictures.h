// The preview pane's part that every toolkit shares: on the worker's thread, the figure's
// bytes become a picture list, with the selection (grey) read once from the host's file; what
// is to be shown goes to the toolkit's window, which takes it over to its own thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/PreviewPane.h"
#include "exchange/JwwGaibu.h"
#include "render/PictureModel.h"

/// What the window shows: the selection under the figure, or a message in their place.
struct PreviewContent {
    std::shared_ptr<const PictureList> selection, figure;
    std::u16string message;  ///< not empty: shown instead of the picture
    Box extent;              ///< of the selection and the figure together
};

class PreviewPictures : public PreviewPane {
public:
    explicit PreviewPictures(std::u16string exchangePath);
    void ShowFigure(std::string figure) override;
    void ShowMessage(std::u16string message) override;

protected:
    ~PreviewPictures() = default;
    /// Called on the worker's thread: hands the content over to the window's thread.
    virtual void Deliver(PreviewContent content) = 0;

private:
    std::u16string exchangePath_;
    TJGdata host_;  // the host's header only: the figure is read into it, sized by it
    std::shared_ptr<const PictureList> selection_;
    Box selectionExtent_;
    // The figures delivered last and before it: the window lets one go as the next comes,
    // and it is freed here, so that the window's thread never frees a large picture.
    std::shared_ptr<const PictureList> lastFigure_, figureBefore_;
};
