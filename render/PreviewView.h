// Where the picture sits in a window: fitted with a margin, zoomed about the cursor by the
// wheel, moved by a drag, fitted again on request. Window pixels have y downward, the
// drawing y upward.
#pragma once

#include "render/PictureModel.h"

class PreviewView {
public:
    /// The window's client size in pixels; a fitted view fits again, a moved one keeps the
    /// drawing point at the window's centre there.
    void Resize(int width, int height);
    /// A new extent: fits when the view has not been zoomed or moved since it last fitted.
    void SetExtent(const Box &extent);
    /// The extent inside the window less its margin, centred.
    void Fit();
    /// Scales by `factor` about the window point (x, y), which stays on the same drawing point.
    void Zoom(double factor, double x, double y);
    /// The wheel's turn in its notches (120 per notch, as both toolkits report it).
    void Wheel(int delta, double x, double y);
    /// Moves the picture by a drag of (dx, dy) pixels.
    void Pan(double dx, double dy);

    Pt ToWindow(Pt p) const { return {originX_ + p.x * scale_, originY_ - p.y * scale_}; }
    Pt ToDrawing(double x, double y) const {
        return {(x - originX_) / scale_, (originY_ - y) / scale_};
    }
    /// Window pixels per drawing unit.
    double Scale() const { return scale_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Fitted() const { return fitted_; }

    static constexpr double kMargin = 0.05;  ///< of the window's shorter side, on every edge
    static constexpr double kNotch = 1.25;   ///< zoom per wheel notch

private:
    Box extent_;
    int width_ = 1, height_ = 1;
    double scale_ = 1, originX_ = 0, originY_ = 0;  // the window point of the drawing's 0, 0
    bool fitted_ = true;
};
