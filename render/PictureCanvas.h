// The picture on a window's pixels: the primitives placed by the view, arcs flattened,
// everything clipped near the window, and handed to a toolkit's canvas, which only draws.
#pragma once

#include <span>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "render/PictureModel.h"
#include "render/PreviewView.h"

/// What a toolkit draws with, in window pixels (y downward).
class Canvas {
public:
    virtual ~Canvas() = default;
    /// A run of points, stroked with the paint's colour, width and dashes (in pixels), round
    /// caps and joins; `closed` joins the last point to the first.
    virtual void Stroke(std::span<const Pt> points, bool closed, const Paint &paint) = 0;
    /// The region of closed runs of points, filled by the nonzero rule; `ends` holds the end
    /// of each run in `points`.
    virtual void Fill(std::span<const Pt> points, std::span<const size_t> ends, int rgb) = 0;
    /// A filled disc.
    virtual void Disc(Pt centre, double radius, int rgb) = 0;
    /// A text on its baseline from `base`, turned by `angle` degrees counter-clockwise as
    /// seen, characters `height` pixels high and stretched or pressed to `length` pixels.
    virtual void Text(Pt base, double angle, double height, double length, std::u16string_view text,
                      int rgb) = 0;
};

/// Declares every override of Canvas, in the class of a toolkit's painter that defines them
/// all: the interface's members are listed once, above.
#define CANVAS_OVERRIDES                                                                     \
    void Stroke(std::span<const Pt> points, bool closed, const Paint &paint) override;       \
    void Fill(std::span<const Pt> points, std::span<const size_t> ends, int rgb) override;   \
    void Disc(Pt centre, double radius, int rgb) override;                                   \
    void Text(Pt base, double angle, double height, double length, std::u16string_view text, \
              int rgb) override

/// Draws the list as the view places it.
void PaintPicture(const PictureList &list, const PreviewView &view, Canvas &canvas);

/// A paint of several lists, one after the other, done a slice at a time so that a window's
/// thread can answer between slices however large the picture.
class PaintProgress {
public:
    /// Starts over with these lists (null ones are skipped); they must live until done.
    void Start(std::initializer_list<const PictureList *> lists);
    /// Paints up to `count` more primitives; true when the whole picture is painted.
    bool Continue(const PreviewView &view, Canvas &canvas, size_t count);
    bool Done() const { return list_ >= lists_.size(); }

private:
    std::vector<const PictureList *> lists_;
    size_t list_ = 0, layer_ = 0, primitive_ = 0;
};
