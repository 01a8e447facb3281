// The SVG document: the frame from the picture's extent, then the primitives layer group
// by layer group as they come.
#include "render/SvgPicture.h"

#include <algorithm>
#include <cmath>

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "render/SvgFormat.h"

namespace {

constexpr int kMessageColour = 0xC0;  // dark red (red is the low byte)
constexpr char kFonts[] = "'MS Gothic','IPAGothic','Noto Sans Mono CJK JP',monospace";
// Once the held text reaches this size it is handed to put_; a printed part of at least an eighth
// of it (128 KiB) goes to put_ directly.
constexpr size_t kPiece = size_t{1} << 20;

// Digits after the point for about six significant digits of the picture's extent.
int DecimalsFor(double extent) {
    // About six significant digits in all, clamped to the 0..9 that AppendNumber accepts. For
    // example, an extent of 1234 has magnitude 3 and gets 2 decimals; 0.5 has magnitude -1 and
    // gets 6; NaN, zero or a negative extent gets 0.
    if (!std::isfinite(extent) || !(extent > 0)) return 0;
    const int magnitude = static_cast<int>(std::floor(std::log10(extent)));
    return std::clamp(5 - magnitude, 0, 9);
}

size_t GlyphCount(std::u16string_view s) {
    size_t n = 0;
    // Low surrogates are skipped, so a surrogate pair counts as one glyph.
    for (char16_t c : s) n += !(c >= 0xDC00 && c <= 0xDFFF);
    return n;
}

// XML collapses leading, trailing and doubled spaces and tabs unless xml:space="preserve" is set;
// this tells Text when to set it.
bool NeedsSpaces(std::u16string_view s) {
    return s.front() == u' ' || s.back() == u' ' || s.find(u"  ") != s.npos ||
           s.find(u'\t') != s.npos;
}

const char *RoleClass(PrimitiveRole role) {
    switch (role) {
        case PrimitiveRole::Polyline:
            return "pl";
        case PrimitiveRole::Arc:
            return "arc";
        case PrimitiveRole::Mark:
            return "mark";
        case PrimitiveRole::Solid:
            return "solid";
        case PrimitiveRole::Point:
            return "pt";
        case PrimitiveRole::Plain:
            // Plain yields nullptr: lines and circles then get no class attribute, and a path gets
            // an empty one.
            break;
    }
    return nullptr;
}

}  // namespace

SvgWriter::SvgWriter(const Box &extent, std::u16string_view message, bool sections, int longSide,
                     PiecePut put)
    : put_(std::move(put)), sections_(sections), message_(message) {
    Box box = extent;
    const bool hasMessage = !message_.empty();
    // With an empty extent (only a message to show), the origin gives the frame a place to stand.
    if (box.Empty()) box.Add({0, 0});

    // View box in the upward frame: the content with a margin, then room for the message.
    double size = std::max(box.x1 - box.x0, box.y1 - box.y0);
    // Both sides are zero for a single point, so the size falls back to 0.1% of |x0|, at least 1.
    // A point at x 5000 gets size 5, a margin of 0.25 and a message size of 0.225.
    if (!(size > 0)) size = std::max(1.0, std::fabs(box.x0) * 1e-3);
    const double margin = 0.05 * size;
    const double left = box.x0 - margin, bottom = box.y0 - margin;
    double width = box.x1 - box.x0 + 2 * margin, height = box.y1 - box.y0 + 2 * margin;
    messageSize_ = 0.045 * size;
    if (hasMessage) {
        height += 2 * messageSize_;
        width = std::max(width, TextExtent(message_, messageSize_, 0) + 2 * margin);
    }
    // Primitives are drawn inside a scale(1 -1) group, so an upward y maps to SVG's -y and the
    // view box starts at -top.
    const double top = bottom + height;  // the SVG's y of the view's upper edge is -top
    messageX_ = left + margin;
    // The message sits outside the flipped group, in SVG's downward frame, with its baseline 1.4
    // message sizes below the top edge.
    messageY_ = -top + 1.4 * messageSize_;
    decimals_ = DecimalsFor(std::max(width, height));
    // pixel_ is picture units per output pixel on the longer side, with at least 16 pixels. For
    // example, width 400, height 200 and longSide 800 give pixel 0.5 and a document of 800 by 400.
    pixel_ = std::max(width, height) / std::max(longSide, 16);

    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    AppendNumber(out_, width / pixel_, 0);
    out_ += "\" height=\"";
    AppendNumber(out_, height / pixel_, 0);
    out_ += "\" viewBox=\"";
    Number(left, out_), out_ += ' ', Number(-top, out_), out_ += ' ';
    Number(width, out_), out_ += ' ', Number(height, out_);
    out_ += "\">\n<rect x=\"";
    Number(left, out_), out_ += "\" y=\"", Number(-top, out_);
    out_ += "\" width=\"", Number(width, out_), out_ += "\" height=\"", Number(height, out_);
    out_ += "\" fill=\"#fff\"/>\n";
    out_ += "<g transform=\"scale(1 -1)\" fill=\"none\" stroke-width=\"";
    // One pixel is the default stroke width, printed with one more decimal than the coordinates
    // because it is smaller.
    AppendNumber(out_, pixel_, decimals_ + 1);
    out_ += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" font-family=\"";
    out_ += kFonts;
    out_ += "\">\n";
}

void SvgWriter::BeginLayer(const LayerKey &key) {
    LayerChange(key, out_);
}

void SvgWriter::LayerChange(const LayerKey &key, std::string &out) {
    // A figure read in pieces repeats BeginLayer with the same key; returning early keeps all of a
    // layer's primitives in one group.
    if (begun_ && key == layer_) return;  // the same layer in another piece
    const bool newSection = !begun_ || layer_.selection != key.selection;
    const bool newGroup = newSection || layer_.group != key.group;
    // Groups nest as section (only when sections_), then layer group, then layer. Only the levels
    // that change are closed and reopened. Going from a selection key to a figure key with the
    // same group and layer closes the layer, group and section, then opens a figure section, a
    // group and a layer.
    if (begun_) out += newGroup ? "</g>\n</g>\n" : "</g>\n";
    if (begun_ && newSection && sections_) out += "</g>\n";
    if (newSection && sections_)
        out += key.selection ? "<g class=\"selection\">\n" : "<g class=\"figure\">\n";
    if (newGroup) out += "<g data-lgrp=\"" + std::to_string(key.group) + "\">\n";
    out += "<g data-lay=\"" + std::to_string(key.layer) + "\">\n";
    begun_ = true;
    layer_ = key;
}

void SvgWriter::Draw(const Primitive &p) {
    Print(p, out_);
    HandOn(false);
}

void SvgWriter::Append(std::string_view printed) {
    // A large printed part goes on as its own piece, after what is held: one copy less.
    if (printed.size() < kPiece / 8) {
        out_ += printed;
        return HandOn(false);
    }
    HandOn(true);
    if (!failed_ && !put_(printed)) failed_ = true;
}

void SvgWriter::Print(const Primitive &p, std::string &out) const {
    const char *role = RoleClass(p.role);
    switch (p.kind) {
        case Primitive::Line:
            out += "<line";
            if (role) out += " class=\"", out += role, out += '"';
            Attr("x1", p.a.x, out), Attr("y1", p.a.y, out);
            Attr("x2", p.b.x, out), Attr("y2", p.b.y, out);
            // Width 1 is left to the group default; other widths are in pixels and are scaled to
            // picture units.
            if (p.paint.width != 1) Attr("stroke-width", p.paint.width * pixel_, out);
            Stroke(p.paint, out);
            out += "/>\n";
            break;
        case Primitive::Circle:
        case Primitive::Dot:
            out += "<circle";
            if (role) out += " class=\"", out += role, out += '"';
            Attr("cx", p.a.x, out), Attr("cy", p.a.y, out);
            // A Dot's radius is in pixels, while a Circle's radius is in picture units.
            Attr("r", p.kind == Primitive::Dot ? p.r * pixel_ : p.r, out);
            p.paint.filled ? Fill(p.paint, out) : Stroke(p.paint, out);
            out += "/>\n";
            break;
        case Primitive::Path:
            out += "<path class=\"";
            out += role ? role : "";
            out += '"';
            // A marker path carries its code so the shape can be told apart in the document.
            if (p.role == PrimitiveRole::Mark) {
                out += " data-code=\"";
                AppendNumber(out, p.code, 0);
                out += '"';
            }
            out += " d=\"";
            for (const PathStep &s : p.path->steps) Step(s, *p.path, out);
            out += '"';
            p.paint.filled ? Fill(p.paint, out) : Stroke(p.paint, out);
            out += "/>\n";
            break;
        case Primitive::Text:
            Text(*p.text, p.paint, out);
            break;
        // DimensionStart and DimensionEnd open and close a group around a dimension's primitives,
        // so they must come in pairs.
        case Primitive::DimensionStart:
            out += "<g class=\"dim\">\n";
            break;
        case Primitive::DimensionEnd:
            out += "</g>\n";
            break;
    }
}

bool SvgWriter::Finish() {
    // This closes the open layer, group and (with sections) section groups, then the flipped outer
    // group. The message is printed after them so it stays upright.
    if (begun_) out_ += sections_ ? "</g>\n</g>\n</g>\n" : "</g>\n</g>\n";
    out_ += "</g>\n";
    if (!message_.empty()) {
        out_ += "<text class=\"message\" x=\"";
        Number(messageX_, out_);
        out_ += "\" y=\"";
        Number(messageY_, out_);
        out_ += "\" font-size=\"";
        Number(messageSize_, out_);
        out_ += "\" font-family=\"";
        out_ += kFonts;
        out_ += "\" fill=\"";
        AppendColour(out_, kMessageColour);
        out_ += "\">";
        AppendXmlText(out_, message_);
        out_ += "</text>\n";
    }
    out_ += "</svg>\n";
    // Finish must come last, since it hands on everything still held; false means some put failed
    // and the document is incomplete.
    HandOn(true);
    return !failed_;
}

void SvgWriter::HandOn(bool always) {
    if (!always && out_.size() < kPiece) return;
    // out_ is cleared even after a failure, so memory does not grow while the rest of the picture
    // is printed.
    if (!failed_ && !out_.empty() && !put_(out_)) failed_ = true;
    out_.clear();
}

void SvgWriter::Number(double x, std::string &out) const {
    AppendNumber(out, x, decimals_);
}

void SvgWriter::Attr(const char *name, double value, std::string &out) const {
    out += ' ';
    out += name;
    out += "=\"";
    Number(value, out);
    out += '"';
}

void SvgWriter::Stroke(const Paint &paint, std::string &out) const {
    out += " stroke=\"";
    AppendColour(out, paint.rgb);
    out += '"';
    if (paint.dashes.empty()) return;
    out += " stroke-dasharray=\"";
    for (size_t k = 0; k < paint.dashes.size(); ++k) {
        if (k) out += ' ';
        // Dash lengths come in pixels and are scaled to picture units with one decimal more than
        // the coordinates.
        AppendNumber(out, paint.dashes[k] * pixel_, decimals_ + 1);
    }
    out += '"';
}

void SvgWriter::Fill(const Paint &paint, std::string &out) const {
    out += " fill=\"";
    AppendColour(out, paint.rgb);
    out += "\" stroke=\"none\"";
}

void SvgWriter::Point(Pt p, std::string &out) const {
    Number(p.x, out), out += ' ', Number(p.y, out);
}

void SvgWriter::Step(const PathStep &s, const PathSteps &path, std::string &out) const {
    switch (s.kind) {
        case PathStep::Move:
            out += 'M', Point(s.to, out);
            return;
        case PathStep::Line:
            out += 'L', Point(s.to, out);
            return;
        case PathStep::Close:
            out += 'Z';
            return;
        case PathStep::Arc:
            break;
    }
    // SVG arcs end where they start when they turn fully: a full turn is two halves.
    const EllipseArc &a = path.ArcOf(s);
    // Any sweep of 360 degrees or more is drawn as two 180-degree halves, since an arc that ends
    // at its start draws nothing. A sweep of 450 is also capped to a full turn. A sweep of -90
    // stays as a single piece of -90.
    const int pieces = std::fabs(a.sweep) >= 360 ? 2 : 1;
    const double part = (pieces == 2 ? std::copysign(360.0, a.sweep) : a.sweep) / pieces;
    for (int k = 1; k <= pieces; ++k) {
        out += 'A';
        Number(std::fabs(a.r), out), out += ' ', Number(std::fabs(a.r * a.flat), out), out += ' ';
        AppendNumber(out, a.tilt, 4);
        // Only a part of more than 180 degrees sets the large-arc flag.
        out += std::fabs(part) > 180 ? " 1" : " 0";
        // In the upward frame a counter-clockwise sweep is SVG's positive one; flattening
        // by a negative ratio mirrors the ellipse and with it the turning sense.
        out += ((part > 0) != (a.flat < 0)) ? " 1 " : " 0 ";
        Point(ArcPoint(a, a.start + part * k), out);
    }
}

void SvgWriter::Text(const TextRun &t, const Paint &paint, std::string &out) const {
    // stretch is the width-to-height ratio applied as an x scale. The -1 y scale undoes the
    // group's flip so that glyphs stand upright.
    const double stretch = t.width > 0 ? t.width / t.height : 1;
    const size_t glyphs = GlyphCount(t.text);
    // Uniform spacing that gives the host's length, for renderers without textLength.
    const double gaps = glyphs > 1 ? static_cast<double>(glyphs - 1) : 1;
    // The host's length minus the extent TextExtent gives is spread over the gaps, in unstretched
    // units. For example, length 100, extent 90, 11 glyphs and stretch 1 give a spacing of 1.
    const double spacing = (t.length - TextExtent(t.text, t.width, 0)) / gaps / stretch;
    out += "<text transform=\"translate(";
    Number(t.base.x, out), out += ' ', Number(t.base.y, out);
    out += ") rotate(";
    AppendNumber(out, t.angle, 4);
    out += ") scale(";
    AppendNumber(out, stretch, 4);
    out += " -1)\"";
    Attr("font-size", t.height, out);
    // Spacing smaller than a ten-thousandth of the height is left out.
    if (glyphs > 1 && std::fabs(spacing) * 1e4 > t.height) Attr("letter-spacing", spacing, out);
    // textLength is divided by stretch because the scale stretches it again afterwards.
    Attr("textLength", t.length / stretch, out);
    out += " lengthAdjust=\"spacingAndGlyphs\"";
    if (NeedsSpaces(t.text)) out += " xml:space=\"preserve\"";
    Fill(paint, out);
    out += '>';
    AppendXmlText(out, t.text);
    out += "</text>\n";
}

std::string SvgPicture(const TJGdata &jg, const SvgOptions &options) {
    // The first grey entities, clamped to the entity count, are drawn as the selection and the
    // rest as the figure.
    const int grey = std::clamp(options.greyEntities, 0, jg.EntN);
    BoundsSink bounds;
    // A bounds pass runs first because the header written by the constructor needs the whole
    // extent; the entities are then drawn a second time into the writer.
    DrawEntities(jg, 0, grey, /*selection=*/true, bounds);
    DrawEntities(jg, grey, jg.EntN, /*selection=*/false, bounds);
    // With nothing to draw and no message the result is an empty string. Otherwise the whole
    // document is gathered in memory.
    if (bounds.box.Empty() && options.message.empty()) return {};
    std::string svg;
    SvgWriter writer(bounds.box, options.message, options.greyEntities > 0, options.longSide,
                     [&svg](std::string_view piece) {
                         svg += piece;
                         return true;
                     });
    DrawEntities(jg, 0, grey, /*selection=*/true, writer);
    DrawEntities(jg, grey, jg.EntN, /*selection=*/false, writer);
    writer.Finish();
    return svg;
}
