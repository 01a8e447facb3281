// Strokes, fills, discs and stretched texts with QPainter in window pixels.
#include "ui/qt/PicturePainterQt.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace {

// Glyphs are shaped at this pixel size and scaled to the text's: one font for every size.
constexpr int kFontPixels = 100;

}  // namespace

// Red is the low byte: 0x0000FF is red and 0xFF0000 is blue.
QColor PictureColour(int rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QtCanvas::QtCanvas(QPainter &painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    // Qt uses the first of these families that is installed, so the same text draws on systems
    // with different font sets.
    font_.setFamilies({QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                       QStringLiteral("Noto Sans Mono CJK JP")});
    font_.setStyleHint(QFont::Monospace);
    font_.setPixelSize(kFontPixels);
}

void QtCanvas::Stroke(std::span<const Pt> points, bool closed, const Paint &paint) {
    // The QPen is rebuilt only when the paint differs from the last one set. A run of strokes in
    // one style therefore costs one setPen.
    if (!penSet_ || !(paint == pen_)) {
        QPen pen(PictureColour(paint.rgb));
        pen.setWidthF(paint.width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (!paint.dashes.empty()) {
            // Qt counts dashes in pen widths, and wants them in pairs.
            QList<qreal> dashes;
            // An odd number of lengths is appended twice so the pattern comes in pairs: {4, 2, 1}
            // becomes {4, 2, 1, 4, 2, 1}. Each length is raised to at least 0.01, so no dash or
            // gap has zero length.
            for (int round = 0; round < (paint.dashes.size() % 2 ? 2 : 1); ++round)
                for (double d : paint.dashes) dashes.append(std::max(d, 0.01) / paint.width);
            pen.setDashPattern(dashes);
        }
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        pen_ = paint;
        penSet_ = true;
    }
    // points_ is kept between calls, so its storage is reused rather than allocated for each
    // stroke.
    points_.resize(static_cast<qsizetype>(points.size()));
    for (size_t k = 0; k < points.size(); ++k)
        points_[static_cast<qsizetype>(k)] = {points[k].x, points[k].y};
    if (closed)
        painter_.drawPolygon(points_.data(), static_cast<int>(points_.size()));
    else
        painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
}

void QtCanvas::Fill(std::span<const Pt> points, std::span<const size_t> ends, int rgb) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    size_t start = 0;
    // ends holds the index one past the last point of each ring. Points 0–3 and 4–7 give ends {4,
    // 8}. With WindingFill, areas where rings overlap are filled by the nonzero rule rather than
    // left as holes.
    for (size_t end : ends) {
        path.moveTo(points[start].x, points[start].y);
        for (size_t k = start + 1; k < end; ++k) path.lineTo(points[k].x, points[k].y);
        path.closeSubpath();
        start = end;
    }
    painter_.fillPath(path, PictureColour(rgb));
}

void QtCanvas::Disc(Pt centre, double radius, int rgb) {
    QPainterPath path;
    path.addEllipse(QPointF(centre.x, centre.y), radius, radius);
    painter_.fillPath(path, PictureColour(rgb));
}

void QtCanvas::Text(Pt base, double angle, double height, double length, std::u16string_view text,
                    int rgb) {
    const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const double natural = QFontMetricsF(font_).horizontalAdvance(s);
    const double size = height / kFontPixels;
    // The scale factor maps the 100-pixel glyphs to the text's height. The stretch then fits the
    // advance to length. Take height 20: size = 0.2. An advance of 500 then draws 100 wide, and
    // length 150 gives a stretch of 1.5. Empty text or zero length keeps a stretch of 1.
    const double stretch = natural > 0 && length > 0 ? length / (natural * size) : 1;
    painter_.save();
    painter_.translate(base.x, base.y);
    painter_.rotate(-angle);  // counter-clockwise as seen, with y downward
    painter_.scale(size * stretch, size);
    painter_.setFont(font_);
    painter_.setPen(PictureColour(rgb));
    painter_.drawText(QPointF(0, 0), s);
    painter_.restore();
    // The next Stroke builds and sets its pen again, whatever pen_ holds.
    penSet_ = false;
}
