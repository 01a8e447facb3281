// The picture drawn with QPainter: what the placing hands over, nothing decided here.
#pragma once

#include <QPainter>

#include "render/PictureCanvas.h"

class QtCanvas : public Canvas {
public:
    /// Draws with `painter`, antialiased.
    explicit QtCanvas(QPainter &painter);
    CANVAS_OVERRIDES;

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
