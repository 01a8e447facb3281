// The SVG document: a bounds pass fits the view box and the precision, then the elements
// are written layer group by layer group, in file order within each layer.
#include "render/SvgPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>

#include "render/EntityPainter.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "render/RenderTables.h"
#include "render/SvgFormat.h"

namespace {

constexpr int kGrey = 0x999999;
constexpr int kMessageColour = 0xC0;  // dark red (red is the low byte)
constexpr char kFonts[] = "'MS Gothic','IPAGothic','Noto Sans Mono CJK JP',monospace";

struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    bool Empty() const { return x0 > x1; }
    void Add(Pt p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
};

// The four corners of a text's box.
void TextCorners(const TextRun &t, Pt out[4]) {
    const double a = t.angle * (std::numbers::pi / 180);
    const Pt along{std::cos(a) * t.length, std::sin(a) * t.length};
    const Pt up{-std::sin(a) * t.height, std::cos(a) * t.height};
    out[0] = t.base;
    out[1] = {t.base.x + along.x, t.base.y + along.y};
    out[2] = {out[1].x + up.x, out[1].y + up.y};
    out[3] = {t.base.x + up.x, t.base.y + up.y};
}

class BoundsPainter : public Painter {
public:
    Box box;
    void Line(Pt a, Pt b, const Pen &) override { box.Add(a), box.Add(b); }
    void Circle(Pt c, double r, const Pen &) override {
        box.Add({c.x - r, c.y - r}), box.Add({c.x + r, c.y + r});
    }
    void Dot(Pt p, const Pen &) override { box.Add(p); }
    void Path(const std::vector<PathStep> &steps, const Pen &, bool, std::string_view,
              int) override {
        for (const PathStep &s : steps) {
            if (s.kind != PathStep::Arc) {
                if (s.kind != PathStep::Close) box.Add(s.to);
                continue;
            }
            constexpr int kSamples = 72;  // fine enough for a margin of a few per cent
            for (int k = 0; k <= kSamples; ++k)
                box.Add(ArcPoint(s.arc, s.arc.start + s.arc.sweep * k / kSamples));
        }
    }
    void Text(const TextRun &t, const Pen &) override {
        Pt corners[4];
        TextCorners(t, corners);
        for (const Pt &p : corners) box.Add(p);
    }
    void Band(Pt a, Pt b, const Pen &) override { box.Add(a), box.Add(b); }
    void BeginDimension() override {}
    void EndDimension() override {}
};

class SvgPainter : public Painter {
public:
    SvgPainter(std::string &out, int decimals, double pixel)
        : out_(out), decimals_(decimals), pixel_(pixel) {}
    bool grey = false;

    void Line(Pt a, Pt b, const Pen &pen) override {
        out_ += "<line";
        Attr("x1", a.x), Attr("y1", a.y), Attr("x2", b.x), Attr("y2", b.y);
        Stroke(pen);
        out_ += "/>\n";
    }
    void Circle(Pt c, double r, const Pen &pen) override {
        out_ += "<circle";
        Attr("cx", c.x), Attr("cy", c.y), Attr("r", r);
        Stroke(pen);
        out_ += "/>\n";
    }
    void Dot(Pt p, const Pen &pen) override {
        out_ += "<circle class=\"pt\"";
        Attr("cx", p.x), Attr("cy", p.y), Attr("r", 2.5 * pixel_);
        Fill(pen);
        out_ += "/>\n";
    }
    void Path(const std::vector<PathStep> &steps, const Pen &pen, bool filled,
              std::string_view kind, int code) override {
        out_ += "<path class=\"";
        out_ += kind;
        out_ += '"';
        if (kind == "mark") out_ += " data-code=\"" + std::to_string(code) + '"';
        out_ += " d=\"";
        for (const PathStep &s : steps) Step(s);
        out_ += '"';
        filled ? Fill(pen) : Stroke(pen);
        out_ += "/>\n";
    }
    void Text(const TextRun &t, const Pen &pen) override {
        const double stretch = t.width > 0 ? t.width / t.height : 1;
        const size_t glyphs = GlyphCount(t.text);
        // Uniform spacing that gives the host's length, for renderers without textLength.
        const double gaps = glyphs > 1 ? static_cast<double>(glyphs - 1) : 1;
        const double spacing = (t.length - TextExtent(t.text, t.width, 0)) / gaps / stretch;
        out_ += "<text transform=\"translate(";
        Number(t.base.x), out_ += ' ', Number(t.base.y);
        out_ += ") rotate(";
        AppendNumber(out_, t.angle, 4);
        out_ += ") scale(";
        AppendNumber(out_, stretch, 4);
        out_ += " -1)\"";
        Attr("font-size", t.height);
        if (glyphs > 1 && std::fabs(spacing) * 1e4 > t.height) Attr("letter-spacing", spacing);
        Attr("textLength", t.length / stretch);
        out_ += " lengthAdjust=\"spacingAndGlyphs\"";
        if (NeedsSpaces(t.text)) out_ += " xml:space=\"preserve\"";
        Fill(pen);
        out_ += '>';
        AppendXmlText(out_, t.text);
        out_ += "</text>\n";
    }
    void Band(Pt a, Pt b, const Pen &pen) override {
        out_ += "<line class=\"solid\"";
        Attr("x1", a.x), Attr("y1", a.y), Attr("x2", b.x), Attr("y2", b.y);
        Attr("stroke-width", 3 * pixel_);
        Stroke(pen);
        out_ += "/>\n";
    }
    void BeginDimension() override { out_ += "<g class=\"dim\">\n"; }
    void EndDimension() override { out_ += "</g>\n"; }

    void Number(double x) { AppendNumber(out_, x, decimals_); }

private:
    std::string &out_;
    int decimals_;
    double pixel_;

    void Attr(const char *name, double value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        Number(value);
        out_ += '"';
    }
    std::string Colour(const Pen &pen) const { return ColourText(grey ? kGrey : pen.rgb); }
    void Stroke(const Pen &pen) {
        out_ += " stroke=\"" + Colour(pen) + '"';
        const std::span<const double> dashes = DashPattern(pen.lineType);
        if (dashes.empty()) return;
        out_ += " stroke-dasharray=\"";
        for (size_t k = 0; k < dashes.size(); ++k) {
            if (k) out_ += ' ';
            AppendNumber(out_, dashes[k] * pixel_, decimals_ + 1);
        }
        out_ += '"';
    }
    void Fill(const Pen &pen) { out_ += " fill=\"" + Colour(pen) + "\" stroke=\"none\""; }
    void Point(Pt p) { Number(p.x), out_ += ' ', Number(p.y); }

    void Step(const PathStep &s) {
        switch (s.kind) {
            case PathStep::Move:
                out_ += 'M', Point(s.to);
                return;
            case PathStep::Line:
                out_ += 'L', Point(s.to);
                return;
            case PathStep::Close:
                out_ += 'Z';
                return;
            case PathStep::Arc:
                break;
        }
        // SVG arcs end where they start when they turn fully: a full turn is two halves.
        const EllipseArc &a = s.arc;
        const int pieces = std::fabs(a.sweep) >= 360 ? 2 : 1;
        const double part = (pieces == 2 ? std::copysign(360.0, a.sweep) : a.sweep) / pieces;
        for (int k = 1; k <= pieces; ++k) {
            out_ += 'A';
            Number(std::fabs(a.r)), out_ += ' ', Number(std::fabs(a.r * a.flat)), out_ += ' ';
            AppendNumber(out_, a.tilt, 4);
            out_ += std::fabs(part) > 180 ? " 1" : " 0";
            // In the upward frame a counter-clockwise sweep is SVG's positive one; flattening
            // by a negative ratio mirrors the ellipse and with it the turning sense.
            out_ += ((part > 0) != (a.flat < 0)) ? " 1 " : " 0 ";
            Point(ArcPoint(a, a.start + part * k));
        }
    }
    static size_t GlyphCount(std::u16string_view s) {
        size_t n = 0;
        for (char16_t c : s) n += !(c >= 0xDC00 && c <= 0xDFFF);
        return n;
    }
    static bool NeedsSpaces(std::u16string_view s) {
        return s.front() == u' ' || s.back() == u' ' || s.find(u"  ") != s.npos ||
               s.find(u'\t') != s.npos;
    }
};

// The order list sorted stably into runs of one section (selection, figure), layer group
// and layer, file order kept within each run.
struct Run {
    bool grey;
    int group, layer;
    std::vector<TJwwEntNo> entries;
};

std::vector<Run> LayerRuns(const TJGdata &jg, int greyEntities) {
    std::vector<Run> runs;
    for (int i = 0; i < jg.EntN; ++i) {
        const TJwwEntAttr &att = EntityAttr(jg, jg.EntNo[i]);
        const bool grey = i < greyEntities;
        auto run = std::find_if(runs.begin(), runs.end(), [&](const Run &r) {
            return r.grey == grey && r.group == att.LGrp && r.layer == att.Lay;
        });
        if (run == runs.end()) run = runs.insert(runs.end(), Run{grey, att.LGrp, att.Lay, {}});
        run->entries.push_back(jg.EntNo[i]);
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) {
        if (a.grey != b.grey) return a.grey;
        if (a.group != b.group) return a.group < b.group;
        return a.layer < b.layer;
    });
    return runs;
}

void PaintRun(const TJGdata &jg, const Run &run, Painter &painter) {
    for (size_t i = 0; i < run.entries.size();)
        i += static_cast<size_t>(PaintEntity(jg, run.entries, i, painter));
}

// Digits after the point for about six significant digits of the picture's extent.
int DecimalsFor(double extent) {
    if (!std::isfinite(extent) || !(extent > 0)) return 0;
    const int magnitude = static_cast<int>(std::floor(std::log10(extent)));
    return std::clamp(5 - magnitude, 0, 9);
}

}  // namespace

std::string SvgPicture(const TJGdata &jg, const SvgOptions &options) {
    const std::vector<Run> runs = LayerRuns(jg, options.greyEntities);
    BoundsPainter bounds;
    for (const Run &run : runs) PaintRun(jg, run, bounds);
    Box box = bounds.box;
    const bool hasMessage = !options.message.empty();
    if (box.Empty() && !hasMessage) return {};
    if (box.Empty()) box.Add({0, 0});

    // View box in the upward frame: the content with a margin, then room for the message.
    double extent = std::max(box.x1 - box.x0, box.y1 - box.y0);
    if (!(extent > 0)) extent = std::max(1.0, std::fabs(box.x0) * 1e-3);
    const double margin = 0.05 * extent;
    double left = box.x0 - margin, bottom = box.y0 - margin;
    double width = box.x1 - box.x0 + 2 * margin, height = box.y1 - box.y0 + 2 * margin;
    const double messageSize = 0.045 * extent;
    if (hasMessage) {
        height += 2 * messageSize;
        width = std::max(width, TextExtent(options.message, messageSize, 0) + 2 * margin);
    }
    const double top = bottom + height;  // the SVG's y of the view's upper edge is -top
    const int decimals = DecimalsFor(std::max(width, height));
    const double longSide = std::max(options.longSide, 16);
    const double pixel = std::max(width, height) / longSide;

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    AppendNumber(out, width / pixel, 0);
    out += "\" height=\"";
    AppendNumber(out, height / pixel, 0);
    out += "\" viewBox=\"";
    SvgPainter svg(out, decimals, pixel);
    svg.Number(left), out += ' ', svg.Number(-top), out += ' ';
    svg.Number(width), out += ' ', svg.Number(height);
    out += "\">\n<rect x=\"";
    svg.Number(left), out += "\" y=\"", svg.Number(-top);
    out += "\" width=\"", svg.Number(width), out += "\" height=\"", svg.Number(height);
    out += "\" fill=\"#fff\"/>\n";
    out += "<g transform=\"scale(1 -1)\" fill=\"none\" stroke-width=\"";
    AppendNumber(out, pixel, decimals + 1);
    out += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" font-family=\"";
    out += kFonts;
    out += "\">\n";

    const bool preview = options.greyEntities > 0;
    const Run *previous = nullptr;
    for (const Run &run : runs) {
        const bool newSection = !previous || previous->grey != run.grey;
        const bool newGroup = newSection || previous->group != run.group;
        if (previous) out += newGroup ? "</g>\n</g>\n" : "</g>\n";
        if (previous && newSection && preview) out += "</g>\n";
        if (newSection && preview)
            out += run.grey ? "<g class=\"selection\">\n" : "<g class=\"figure\">\n";
        if (newGroup) out += "<g data-lgrp=\"" + std::to_string(run.group) + "\">\n";
        out += "<g data-lay=\"" + std::to_string(run.layer) + "\">\n";
        svg.grey = run.grey;
        PaintRun(jg, run, svg);
        previous = &run;
    }
    if (previous) out += preview ? "</g>\n</g>\n</g>\n" : "</g>\n</g>\n";
    out += "</g>\n";

    if (hasMessage) {
        out += "<text class=\"message\" x=\"";
        svg.Number(left + margin);
        out += "\" y=\"";
        svg.Number(-top + 1.4 * messageSize);
        out += "\" font-size=\"";
        svg.Number(messageSize);
        out += "\" font-family=\"";
        out += kFonts;
        out += "\" fill=\"" + ColourText(kMessageColour) + "\">";
        AppendXmlText(out, options.message);
        out += "</text>\n";
    }
    out += "</svg>\n";
    return out;
}
