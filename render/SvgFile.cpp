// Reading an exchange file for its picture and writing the picture.
#include "render/SvgFile.h"

#include <algorithm>
#include <new>
#include <thread>

#include "exchange/RecordKinds.h"
#include "platform/Platform.h"
#include "render/PieceQueue.h"
#include "render/PieceRelay.h"
#include "render/SvgPicture.h"
#include "render/SvgPrinting.h"

namespace {

constexpr int kLongSide = 800;
// Entities of the figure held at a time while it is drawn.
constexpr int kFigurePiece = 1 << 16;

// The picture's document through a save that replaces `path` only when it is whole; the
// primitives are printed on two more threads and the pieces written on another.
bool WriteSvg(const std::u16string &path, const Box &extent, std::u16string_view message,
              bool sections, const std::function<bool(PrimitiveSink &)> &draw) {
    return SaveFilePieces(path, [&](const PiecePut &put) {
        PieceRelay relay(put);
        SvgWriter writer(extent, message, sections, kLongSide,
                         [&relay](std::string_view piece) { return relay.Put(piece); });
        SvgPrinting printing(writer);  // reading and painting overlap the printing
        const bool drawn = draw(printing);
        printing.Finish();
        const bool made = writer.Finish() && drawn;
        return relay.Finish() && made;
    });
}

// Room for a piece of the figure after the selection, taken now: a store that grew while a
// piece is read would hold its old and its new block at once, beside the run's memory.
void MakeRoomForPiece(TJGdata &jg) {
    constexpr size_t more = kFigurePiece + 1024;  // a polyline block may make a piece longer
    jg.EntNo.reserve(jg.EntNo.size() + more);
    ForEachRecordKind([&](const auto &kind) {
        auto &store = jg.*kind.store;
        store.reserve(store.size() + more);
    });
}

// The extent of the primitives, their layers, and the primitives on a tape when there is
// one.
class BoundsAndTape : public PrimitiveSink {
public:
    BoundsAndTape(BoundsSink &bounds, std::vector<LayerKey> &layers, PrimitiveTape *tape)
        : bounds_(bounds), layers_(layers), tape_(tape) {}
    void BeginLayer(const LayerKey &key) override {
        if (std::find(layers_.begin(), layers_.end(), key) == layers_.end()) {
            layers_.push_back(key);
            std::sort(layers_.begin(), layers_.end(), LayerBefore);
        }
        if (tape_) tape_->BeginLayer(key);
    }
    void Draw(const Primitive &p) override {
        bounds_.Draw(p);
        if (tape_) tape_->Draw(p);
    }

private:
    BoundsSink &bounds_;
    std::vector<LayerKey> &layers_;
    PrimitiveTape *tape_;
};

}  // namespace

SvgFileResult DrawExchangeFileToSvg(const std::u16string &in, const std::u16string &out) {
    TJGdata jg;
    if (!jg.OpenTempFile(in)) return SvgFileResult::CannotRead;
    BoundsSink bounds;
    DrawEntities(jg, 0, jg.EntN, /*selection=*/false, bounds);
    if (bounds.box.Empty()) return SvgFileResult::NothingToDraw;
    const bool written = WriteSvg(out, bounds.box, {}, /*sections=*/false, [&](PrimitiveSink &s) {
        DrawEntities(jg, 0, jg.EntN, /*selection=*/false, s);
        return true;
    });
    return written ? SvgFileResult::Written : SvgFileResult::NotWritten;
}

PreviewPicture::PreviewPicture(const std::u16string &exchangePath,
                               const std::u16string &scratchBeside)
    : exchangePath_(exchangePath),
      scratchBeside_(scratchBeside.empty() ? exchangePath : scratchBeside) {
    jg_.OpenTempFile(exchangePath_);
    selection_ = jg_.EntN;
    MakeRoomForPiece(jg_);
}

void PreviewPicture::ReadFigure(const std::function<void(int first)> &draw,
                                const FileReader &read) {
    // The reader adds to what it holds: the header and text styles of the host's file
    // stay, and the figure's entities follow the selection in the order list.
    if (figure_) jg_.ReadTempFileInPieces(exchangePath_, kFigurePiece, draw, read);
}

void PreviewPicture::Scan(const FileReader &read) {
    BoundsSink bounds;
    DrawEntities(jg_, 0, selection_, /*selection=*/true, bounds);
    figureLayers_.clear();
    figureTape_.reset();
    if (figure_) figureTape_ = std::make_unique<PrimitiveTape>(scratchBeside_);
    // A layer's run is begun for every layer that has entries: the figure's layers are
    // those begun.
    BoundsAndTape sink(bounds, figureLayers_, figureTape_.get());
    ReadFigure([&](int first) { DrawEntities(jg_, first, jg_.EntN, /*selection=*/false, sink); },
               read);
    if (figureTape_ && !figureTape_->Close()) figureTape_.reset();  // painted again to draw
    bounds_ = bounds.box;
    scanned_ = true;
}

TextFileSaver PreviewPicture::ScanningSave(const TextFileSaver &save) {
    return [this, &save](const std::u16string &path, const ContentWriter &write) {
        if (tapped_ || path != exchangePath_) return save(path, write);
        tapped_ = true;
        return SaveScanning(save, path, write);
    };
}

bool PreviewPicture::SaveScanning(const TextFileSaver &save, const std::u16string &path,
                                  const ContentWriter &write) {
    // Read as the saved file will be: the figure is what the save's pieces make up.
    PieceQueue queue;
    const FileReader fromSave = [&queue](const std::u16string &,
                                         const std::function<void(std::string_view)> &take) {
        return queue.TakeAll([&take](std::string_view piece) {
            take(piece);
            return true;
        });
    };
    bool read = false;
    std::thread scanner;
    try {
        scanner = std::thread([&] {
            try {
                figure_ = true;
                Scan(fromSave);
                read = true;
            } catch (...) {  // no memory: the picture cannot be drawn either
                scanFailed_ = true;
                queue.Stop();
            }
        });
    } catch (...) {
        return save(path, write);  // no thread: the file is read again for the picture
    }
    bool saved = false;
    try {
        saved = save(path, [&](const PiecePut &put) {
            return write([&](std::string_view piece) {
                queue.Put(piece);
                return put(piece);
            });
        });
    } catch (...) {
        queue.Stop();
        scanner.join();
        throw;
    }
    queue.Close();
    scanner.join();
    figure_ = false, scanned_ = false;
    figureScanned_ = saved && read;
    if (!figureScanned_) figureTape_.reset();
    return saved;
}

bool PreviewPicture::Draw(PrimitiveSink &sink) {
    if (!scanned_) Scan();
    DrawEntities(jg_, 0, selection_, /*selection=*/true, sink);
    // The figure's layers one after another, each gathered from every piece.
    const bool oneLayer = figureLayers_.size() == 1;
    for (const LayerKey &key : figureLayers_) {
        if (figureTape_) {
            if (!figureTape_->Replay(key, sink)) return false;
            continue;
        }
        ReadFigure([&](int first) {
            DrawEntities(jg_, first, jg_.EntN, /*selection=*/false, sink,
                         oneLayer ? nullptr : &key);
        });
    }
    return true;
}

bool PreviewPicture::Write(const std::u16string &svgPath, std::u16string_view message) {
    if (scanFailed_) throw std::bad_alloc();  // the held selection may be half updated
    if (!scanned_) Scan();
    const std::u16string_view text =
        bounds_.Empty() && message.empty() ? u"(nothing to draw)" : message;
    return WriteSvg(svgPath, bounds_, text, selection_ > 0,
                    [&](PrimitiveSink &sink) { return Draw(sink); });
}
