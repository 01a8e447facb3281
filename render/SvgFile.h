// Pictures as files: an exchange file drawn into an SVG file, and the picture of a run
// without a window (the selection before the run, the figure it wrote, its message). The
// documents are written as they are made, never held whole.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "render/PictureModel.h"
#include "render/PrimitiveTape.h"

/// How drawing an exchange file into a picture file ended.
enum class SvgFileResult { Written, CannotRead, NothingToDraw, NotWritten };

/// Reads the exchange file `in` with the reader and writes its picture to `out`; when `in`
/// cannot be read, holds nothing to draw, or `out` cannot be written, an earlier `out` is
/// left as it was.
SvgFileResult DrawExchangeFileToSvg(const std::u16string &in, const std::u16string &out);

/// The picture of a run: the selection as the host wrote it, in grey, under the figure as
/// the run wrote it back, both read by the one reader from the exchange file. The figure is
/// read a piece at a time whenever it is drawn, so its size does not count in memory.
class PreviewPicture {
public:
    /// Reads the selection; call before the run replaces the file. The figure's primitives
    /// are kept in a scratch file beside `scratchBeside` (empty: beside the exchange file)
    /// between their reading and their drawing; where none can be made, the figure is read
    /// again to draw it.
    explicit PreviewPicture(const std::u16string &exchangePath,
                            const std::u16string &scratchBeside = {});
    /// A save that saves as `save` does and, the first time it saves the exchange file, reads
    /// the bytes it writes on a second thread as the reader would read the saved file: when
    /// that save succeeds, the picture's extent and the figure's layers are known without
    /// reading the file for them. Both must outlive the save's calls.
    TextFileSaver ScanningSave(const TextFileSaver &save);
    /// The file now holds the run's figure.
    void AddFigure() { figure_ = true, scanned_ = figureScanned_; }
    /// Hands the picture to sink: the selection's layers, then the figure's; false when the
    /// figure kept from its reading could not be read back (part may have been handed).
    bool Draw(PrimitiveSink &sink);
    /// Writes the picture with `message` above it (empty: none); false when it cannot,
    /// std::bad_alloc when memory runs out (also when it ran out reading the save).
    bool Write(const std::u16string &svgPath, std::u16string_view message);

private:
    std::u16string exchangePath_, scratchBeside_;
    TJGdata jg_;
    int selection_ = 0;
    bool figure_ = false;
    bool scanned_ = false;        // bounds_ and figureLayers_ hold what is drawn now
    bool figureScanned_ = false;  // ... with the figure, read as it was saved
    bool tapped_ = false;         // the exchange file's save has been read
    bool scanFailed_ = false;     // ... and memory ran out on the way
    Box bounds_;
    std::vector<LayerKey> figureLayers_;
    std::unique_ptr<PrimitiveTape> figureTape_;  // the figure as Scan painted it; or none

    /// The extent of the whole picture into bounds_, and the figure's layers; the figure's
    /// bytes come through `read`, and its primitives are kept on a tape when they can be.
    void Scan(const FileReader &read = ReadExistingFile);
    /// Hands the figure's entities to `draw` a piece at a time.
    void ReadFigure(const std::function<void(int first)> &draw,
                    const FileReader &read = ReadExistingFile);
    /// The save's pieces read as the figure's file on a second thread, as they come.
    bool SaveScanning(const TextFileSaver &save, const std::u16string &path,
                      const ContentWriter &write);
};
