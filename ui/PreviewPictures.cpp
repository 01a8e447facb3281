// The selection read in pieces, keeping only its picture and the host's header; each figure
// read from its bytes over that header.
#include "ui/PreviewPictures.h"

#include <new>

#include "engine/DialogFlow.h"
#include "render/PreviewLists.h"

namespace {

// Entities of the selection held at a time while its picture is made.
constexpr int kSelectionPiece = 1 << 16;

}  // namespace

PreviewPictures::PreviewPictures(std::u16string exchangePath)
    : exchangePath_(std::move(exchangePath)) {}

void PreviewPictures::ShowFigure(std::string figure) {
    try {
        if (!selection_) {
            // The selection is all grey: the order of its layers across pieces shows nothing.
            auto selection = std::make_shared<PictureList>();
            host_.ReadTempFileInPieces(exchangePath_, kSelectionPiece, [&](int first) {
                DrawEntities(host_, first, host_.EntN, /*selection=*/true, *selection);
            });
            BoundsSink bounds;
            selection->Replay(bounds);
            selectionExtent_ = bounds.box;
            selection_ = std::move(selection);
        }
        auto drawn = std::make_shared<const PictureList>(FigurePicture(host_, figure));
        // The extent here, off the window's thread.
        BoundsSink bounds;
        bounds.box = selectionExtent_;
        drawn->Replay(bounds);
        figureBefore_ = std::move(lastFigure_);
        lastFigure_ = drawn;
        Deliver({selection_, std::move(drawn), {}, bounds.box});
    } catch (const std::bad_alloc &) {
        Deliver({nullptr, nullptr, OutOfMemoryOutcome().message, {}});
    }
}

void PreviewPictures::ShowMessage(std::u16string message) {
    Deliver({nullptr, nullptr, std::move(message), {}});
}
