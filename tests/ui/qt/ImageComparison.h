// Comparing a painter's image with rsvg-convert's rendering of the same picture's SVG:
// renderers differ in antialiasing, glyph shapes and half-pixel rounding, so pixels are
// matched by hue within a small neighbourhood rather than one for one.
#pragma once

#include <QImage>
#include <string>

/// rsvg-convert's rendering of the document at its own size; a null image when it fails.
QImage RsvgRendering(const std::string &svg);

/// The share, of the image with more, of ink pixels (those not near white) that have no ink
/// pixel of like hue within `radius` pixels in the other image: 0 for like pictures, near 1
/// for unrelated ones. Images of different sizes give 1.
double UnmatchedInk(const QImage &a, const QImage &b, int radius = 2);

/// Above this the images show different pictures. Measured on the fixtures: the Qt painter
/// 0.000, the Win32 painter under wine at most 0.004; the Qt image upside down 0.37 and more,
/// moved by 4 pixels each way 0.34 and more.
constexpr double kUnmatchedInkTolerance = 0.08;
