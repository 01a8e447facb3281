// The picture drawn with QPainter: what the placing hands over, nothing decided here.
#pragma once

#include <QPainter>

#include "render/PictureCanvas.h"

class QtCanvas : public Canvas {
public:
    /// Draws with `painter`, antialiased.
    explicit QtCanvas(QPainter &painter);
    void Stroke(std::span<const Pt> points, bool closed, const Paint &paint) override;
    void Fill(std::span<const Pt> points, std::span<const size_t> ends, int rgb) override;
    void Disc(Pt centre, double radius, int rgb) override;
    void Text(Pt base, double angle, double height, double length, std::u16string_view text,
              int rgb) override;

private:
    QPainter &painter_;
    QVector<QPointF> points_;
    // The pen last set: long runs of one colour set it once.
    Paint pen_;
    bool penSet_ = false;
    QFont font_;
};

/// The colour of a packed red + green * 256 + blue * 65536.
QColor PictureColour(int rgb);
