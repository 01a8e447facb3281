// The picture as an SVG document: what the host would draw, y upward, one group per layer
// group and layer. The document is written as its primitives come, a piece at a time.
#pragma once

#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "render/PictureModel.h"

class TJGdata;

/// Draws the primitives it receives into an SVG document whose frame is fixed from the
/// start: the extent of what will come and the message shown above it. Pure: the bytes go
/// to `put` in pieces of about a megabyte, and at Finish.
class SvgWriter : public PrimitiveSink {
public:
    /// `sections`: the selection and the figure of a run are groups of their own.
    /// `longSide`: pixels of the picture's longer side.
    SvgWriter(const Box &extent, std::u16string_view message, bool sections, int longSide,
              PiecePut put);
    void BeginLayer(const LayerKey &key) override;
    void Draw(const Primitive &p) override;
    /// Ends the document and hands on the rest; false when any piece was refused.
    bool Finish();

    // The same document from several threads: the primitives printed anywhere, in any
    // order, and the printed texts and layer changes appended in the document's order.
    /// The elements of a primitive, as Draw prints them, appended to `out`.
    void Print(const Primitive &p, std::string &out) const;
    /// What BeginLayer prints, appended to `out`; the layer becomes the current one.
    void LayerChange(const LayerKey &key, std::string &out);
    /// Printed text that comes next in the document.
    void Append(std::string_view printed);

private:
    std::string out_;
    PiecePut put_;
    bool failed_ = false;
    bool sections_;
    int decimals_ = 0;
    double pixel_ = 1;
    bool begun_ = false;
    LayerKey layer_;
    std::u16string message_;
    double messageX_ = 0, messageY_ = 0, messageSize_ = 0;

    void HandOn(bool always);
    void Number(double x, std::string &out) const;
    void Attr(const char *name, double value, std::string &out) const;
    void Stroke(const Paint &paint, std::string &out) const;
    void Fill(const Paint &paint, std::string &out) const;
    void Point(Pt p, std::string &out) const;
    void Step(const PathStep &s, const PathSteps &path, std::string &out) const;
    void Text(const TextRun &t, const Paint &paint, std::string &out) const;
};

struct SvgOptions {
    /// The first this many entries of the order list are drawn grey: the selection under
    /// the figure of a preview. 0: everything in its own colours.
    int greyEntities = 0;
    /// A line shown above the drawing (a preview's message); empty: none.
    std::u16string message;
    /// Pixels of the picture's longer side.
    int longSide = 800;
};

/// The SVG document of jg's entities, UTF-8; empty when there is nothing to draw and no
/// message.
std::string SvgPicture(const TJGdata &jg, const SvgOptions &options);
