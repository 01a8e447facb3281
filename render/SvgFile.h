// Pictures as files: an exchange file drawn into an SVG file, and the picture of a run
// without a window (the selection before the run, the figure it wrote, its message). The
// documents are written as they are made, never held whole.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "render/PictureModel.h"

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
    /// Reads the selection; call before the run replaces the file.
    explicit PreviewPicture(const std::u16string &exchangePath);
    /// The file now holds the run's figure.
    void AddFigure() { figure_ = true, scanned_ = false; }
    /// Hands the picture to sink: the selection's layers, then the figure's.
    void Draw(PrimitiveSink &sink);
    /// Writes the picture with `message` above it (empty: none); false when it cannot.
    bool Write(const std::u16string &svgPath, std::u16string_view message);

private:
    std::u16string exchangePath_;
    TJGdata jg_;
    int selection_ = 0;
    bool figure_ = false;
    bool scanned_ = false;
    std::vector<LayerKey> figureLayers_;

    /// The extent of the whole picture into bounds, and the figure's layers.
    void Scan(BoundsSink &bounds);
    /// Hands the figure's entities to `draw` a piece at a time.
    void ReadFigure(const std::function<void(int first)> &draw);
};
