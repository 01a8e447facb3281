// The view's transform: one scale and the window point of the drawing's origin.
#include "render/PreviewView.h"

#include <algorithm>
#include <cmath>

namespace {

// Scales beyond these lose the picture to rounding; the zoom stops short of them.
constexpr double kLeastScale = 1e-12, kMostScale = 1e12;

}  // namespace

void PreviewView::Resize(int width, int height) {
    const Pt centre = ToDrawing(width_ / 2.0, height_ / 2.0);
    width_ = std::max(width, 1), height_ = std::max(height, 1);
    if (fitted_) return Fit();
    originX_ = width_ / 2.0 - centre.x * scale_;
    originY_ = height_ / 2.0 + centre.y * scale_;
}

void PreviewView::SetExtent(const Box &extent) {
    extent_ = extent;
    if (fitted_) Fit();
}

void PreviewView::Fit() {
    fitted_ = true;
    Box box = extent_;
    if (box.Empty()) box.Add({0, 0});
    const double margin = kMargin * std::min(width_, height_);
    const double roomX = std::max(width_ - 2 * margin, 1.0);
    const double roomY = std::max(height_ - 2 * margin, 1.0);
    const double w = box.x1 - box.x0, h = box.y1 - box.y0;
    // A point or a line along an axis: the other side sets the scale, or nothing does.
    double scale = std::min(w > 0 ? roomX / w : kMostScale, h > 0 ? roomY / h : kMostScale);
    if (!(w > 0) && !(h > 0)) scale = 1;
    scale_ = std::clamp(scale, kLeastScale, kMostScale);
    const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    originX_ = width_ / 2.0 - cx * scale_;
    originY_ = height_ / 2.0 + cy * scale_;
}

void PreviewView::Zoom(double factor, double x, double y) {
    if (!(factor > 0)) return;
    const Pt under = ToDrawing(x, y);
    scale_ = std::clamp(scale_ * factor, kLeastScale, kMostScale);
    originX_ = x - under.x * scale_;
    originY_ = y + under.y * scale_;
    fitted_ = false;
}

void PreviewView::Wheel(int delta, double x, double y) {
    Zoom(std::pow(kNotch, delta / 120.0), x, y);
}

void PreviewView::Pan(double dx, double dy) {
    originX_ += dx, originY_ += dy;
    fitted_ = false;
}
