// Reading an exchange file for its picture and writing the picture.
#include "render/SvgFile.h"

#include <algorithm>

#include "platform/Platform.h"
#include "render/SvgPicture.h"

namespace {

constexpr int kLongSide = 800;
// Entities of the figure held at a time while it is drawn.
constexpr int kFigurePiece = 1 << 16;

// The picture's document through a save that replaces `path` only when it is whole.
bool WriteSvg(const std::u16string &path, const Box &extent, std::u16string_view message,
              bool sections, const std::function<void(PrimitiveSink &)> &draw) {
    return SaveFilePieces(path, [&](const PiecePut &put) {
        SvgWriter writer(extent, message, sections, kLongSide, put);
        draw(writer);
        return writer.Finish();
    });
}

void AddLayers(std::vector<LayerKey> &to, const std::vector<LayerKey> &from) {
    for (const LayerKey &key : from)
        if (std::find(to.begin(), to.end(), key) == to.end()) to.push_back(key);
    std::sort(to.begin(), to.end(), LayerBefore);
}

}  // namespace

SvgFileResult DrawExchangeFileToSvg(const std::u16string &in, const std::u16string &out) {
    TJGdata jg;
    if (!jg.OpenTempFile(in)) return SvgFileResult::CannotRead;
    BoundsSink bounds;
    DrawEntities(jg, 0, jg.EntN, /*selection=*/false, bounds);
    if (bounds.box.Empty()) return SvgFileResult::NothingToDraw;
    const bool written = WriteSvg(out, bounds.box, {}, /*sections=*/false, [&](PrimitiveSink &s) {
        DrawEntities(jg, 0, jg.EntN, /*selection=*/false, s);
    });
    return written ? SvgFileResult::Written : SvgFileResult::NotWritten;
}

PreviewPicture::PreviewPicture(const std::u16string &exchangePath) : exchangePath_(exchangePath) {
    jg_.OpenTempFile(exchangePath_);
    selection_ = jg_.EntN;
}

void PreviewPicture::ReadFigure(const std::function<void(int first)> &draw) {
    // The reader adds to what it holds: the header and text styles of the host's file
    // stay, and the figure's entities follow the selection in the order list.
    if (figure_) jg_.ReadTempFileInPieces(exchangePath_, kFigurePiece, draw);
}

void PreviewPicture::Scan(BoundsSink &bounds) {
    DrawEntities(jg_, 0, selection_, /*selection=*/true, bounds);
    figureLayers_.clear();
    ReadFigure([&](int first) {
        DrawEntities(jg_, first, jg_.EntN, /*selection=*/false, bounds);
        AddLayers(figureLayers_, LayersOf(jg_, first, jg_.EntN, /*selection=*/false));
    });
    scanned_ = true;
}

void PreviewPicture::Draw(PrimitiveSink &sink) {
    if (!scanned_) {
        BoundsSink bounds;
        Scan(bounds);
    }
    DrawEntities(jg_, 0, selection_, /*selection=*/true, sink);
    // The figure's layers one after another, each gathered from every piece.
    const bool oneLayer = figureLayers_.size() == 1;
    for (const LayerKey &key : figureLayers_) {
        ReadFigure([&](int first) {
            DrawEntities(jg_, first, jg_.EntN, /*selection=*/false, sink, oneLayer ? nullptr : &key);
        });
    }
}

bool PreviewPicture::Write(const std::u16string &svgPath, std::u16string_view message) {
    BoundsSink bounds;
    Scan(bounds);
    const std::u16string_view text =
        bounds.box.Empty() && message.empty() ? u"(nothing to draw)" : message;
    return WriteSvg(svgPath, bounds.box, text, selection_ > 0,
                    [&](PrimitiveSink &sink) { Draw(sink); });
}
