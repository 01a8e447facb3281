// Strokes, fills, discs and stretched texts with GDI in window pixels.
#include "ui/win32/PicturePainterWin32.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Glyphs are made at this pixel size and scaled to the text's by the world transform.
constexpr int kFontPixels = 100;

// The integer holds red in its lowest byte, then green, then blue: 0x00FF80 gives RGB(0x80, 0xFF,
// 0).
COLORREF ColourOf(int rgb) {
    return RGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Each coordinate goes to the nearest pixel, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
POINT Round(Pt p) {
    return {static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
}

}  // namespace

// The state saved here is restored in the destructor, which undoes the modes set below and drops
// the pen and brush this canvas selected.
GdiCanvas::GdiCanvas(HDC dc) : dc_(dc), savedState_(SaveDC(dc)) {
    // One font at 100 pixels, made once per canvas; Text scales it to each text's height.
    font_ = CreateFontW(-kFontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                        OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                        FIXED_PITCH | FF_MODERN, L"MS Gothic");
    SetBkMode(dc_, TRANSPARENT);
    // With WINDING, overlapping rings of one fill are filled by the nonzero rule.
    SetPolyFillMode(dc_, WINDING);
    // Text's base point is where the baseline starts.
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    // SetWorldTransform in Text needs the advanced mode.
    SetGraphicsMode(dc_, GM_ADVANCED);
}

// The restore comes first so that the pen and brush are no longer selected when they are deleted.
GdiCanvas::~GdiCanvas() {
    RestoreDC(dc_, savedState_);
    if (pen_) DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
    DeleteObject(font_);
}

// A pen equal to the last one's paint is reused. At most 16 dash lengths are used, each rounded to
// at least one pixel: dashes {0.4, 3.6} give {1, 4}; the width is likewise at least 1.
void GdiCanvas::UsePen(const Paint &paint) {
    if (pen_ && paint == penPaint_) return;
    const LOGBRUSH brush{BS_SOLID, ColourOf(paint.rgb), 0};
    DWORD style[16];
    const DWORD count = static_cast<DWORD>(std::min<size_t>(paint.dashes.size(), 16));
    for (DWORD k = 0; k < count; ++k)
        style[k] = static_cast<DWORD>(std::max(1L, std::lround(paint.dashes[k])));
    const DWORD kind = count ? PS_USERSTYLE : PS_SOLID;
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | kind | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                            static_cast<DWORD>(std::max(1L, std::lround(paint.width))), &brush,
                            count, count ? style : nullptr);
    // The new pen is selected before the old one is deleted, since a selected pen is still in use.
    SelectObject(dc_, pen);
    if (pen_) DeleteObject(pen_);
    pen_ = pen;
    penPaint_ = paint;
}

// The same cache as the pen's; brushRgb_ starts at -1 with no brush, so the first call always
// makes one.
void GdiCanvas::UseBrush(int rgb) {
    if (brush_ && rgb == brushRgb_) return;
    HBRUSH brush = CreateSolidBrush(ColourOf(rgb));
    SelectObject(dc_, brush);
    if (brush_) DeleteObject(brush_);
    brush_ = brush;
    brushRgb_ = rgb;
}

void GdiCanvas::Stroke(std::span<const Pt> points, bool closed, const Paint &paint) {
    UsePen(paint);
    points_.clear();
    for (const Pt &p : points) points_.push_back(Round(p));
    // A closed outline repeats its first point so that Polyline draws the last side.
    if (closed) points_.push_back(points_.front());
    Polyline(dc_, points_.data(), static_cast<int>(points_.size()));
}

// ends holds the running end index of each ring, turned into counts: ends {4, 7} give counts {4,
// 3}. The null pen keeps the fill without an outline and is swapped back after.
void GdiCanvas::Fill(std::span<const Pt> points, std::span<const size_t> ends, int rgb) {
    UseBrush(rgb);
    points_.clear(), counts_.clear();
    for (const Pt &p : points) points_.push_back(Round(p));
    size_t start = 0;
    for (size_t end : ends) counts_.push_back(static_cast<INT>(end - start)), start = end;
    HGDIOBJ pen = SelectObject(dc_, GetStockObject(NULL_PEN));
    PolyPolygon(dc_, points_.data(), counts_.data(), static_cast<int>(counts_.size()));
    SelectObject(dc_, pen);
}

void GdiCanvas::Disc(Pt centre, double radius, int rgb) {
    UseBrush(rgb);
    HGDIOBJ pen = SelectObject(dc_, GetStockObject(NULL_PEN));
    // Ellipse excludes its right and bottom edges, hence the +1: centre (10, 10) with radius 2.5
    // gives the box 8 to 14.
    Ellipse(dc_, static_cast<int>(std::lround(centre.x - radius)),
            static_cast<int>(std::lround(centre.y - radius)),
            static_cast<int>(std::lround(centre.x + radius)) + 1,
            static_cast<int>(std::lround(centre.y + radius)) + 1);
    SelectObject(dc_, pen);
}

// The scale is height / 100 and the stretch makes the drawn width equal length: height 20, length
// 150 and a natural width of 500 give scale 0.2, a scaled width of 100 and stretch 1.5. Without a
// width or a length the text is not stretched.
void GdiCanvas::Text(Pt base, double angle, double height, double length, std::u16string_view text,
                     int rgb) {
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    const int n = static_cast<int>(text.size());
    HGDIOBJ oldFont = SelectObject(dc_, font_);
    SIZE natural{};
    GetTextExtentPoint32W(dc_, wide, n, &natural);
    const double size = height / kFontPixels;
    const double stretch = natural.cx > 0 && length > 0 ? length / (natural.cx * size) : 1;
    // Stretch along the text, scale, turn counter-clockwise as seen (y downward), move.
    const double a = angle * std::numbers::pi / 180;
    const double sx = size * stretch, sy = size;
    // At angle 90 the text's direction (1, 0) maps to (0, -sx), straight up on the screen.
    const XFORM form{static_cast<FLOAT>(sx * std::cos(a)), static_cast<FLOAT>(-sx * std::sin(a)),
                     static_cast<FLOAT>(sy * std::sin(a)), static_cast<FLOAT>(sy * std::cos(a)),
                     static_cast<FLOAT>(base.x),           static_cast<FLOAT>(base.y)};
    SetWorldTransform(dc_, &form);
    SetTextColor(dc_, ColourOf(rgb));
    ExtTextOutW(dc_, 0, 0, 0, nullptr, wide, n, nullptr);
    // The reset keeps later strokes and fills in plain window pixels.
    ModifyWorldTransform(dc_, nullptr, MWT_IDENTITY);
    SelectObject(dc_, oldFont);
}

// The figure is painted after the selection, so it lies on top; either list may be null.
void PaintPreview(HDC dc, const PreviewView &view, const PictureList *selection,
                  const PictureList *figure) {
    const RECT all{0, 0, view.Width(), view.Height()};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    GdiCanvas canvas(dc);
    for (const PictureList *list : {selection, figure})
        if (list) PaintPicture(*list, view, canvas);
}
