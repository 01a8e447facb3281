// Pictures as files: an exchange file drawn into an SVG file, and the preview of a run
// without a window (the selection before the run, the figure it wrote, its message).
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"

/// Writes the document to path as UTF-8 text; false when it cannot be written.
bool WriteSvgFile(const std::u16string &path, const std::string &svg);

/// Reads the exchange file `in` with the reader and writes its picture to `out`. Returns 0;
/// 1 after a line on err when `in` cannot be read, holds nothing to draw, or `out` cannot
/// be written (no picture is written then).
int DrawExchangeFile(const std::u16string &in, const std::u16string &out, std::ostream &err);

/// The picture of a run: the selection as the host wrote it, in grey, under the figure as
/// the run wrote it back, both read by the one reader from the exchange file.
class PreviewPicture {
public:
    /// Reads the selection; call before the run replaces the file.
    explicit PreviewPicture(const std::u16string &exchangePath);
    /// Reads the file again after a run that wrote it: its entities are the figure.
    void AddFigure();
    /// Writes the picture with `message` above it (empty: none); false when it cannot.
    bool Write(const std::u16string &svgPath, std::u16string_view message) const;

private:
    std::u16string exchangePath_;
    TJGdata jg_;
    int selection_ = 0;
};
