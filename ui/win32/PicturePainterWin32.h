// The picture drawn with GDI on a device context: what the placing hands over, nothing
// decided here.
#pragma once

#include <windows.h>

#include <vector>

#include "render/PictureCanvas.h"

class GdiCanvas : public Canvas {
public:
    explicit GdiCanvas(HDC dc);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas &) = delete;
    GdiCanvas &operator=(const GdiCanvas &) = delete;
    CANVAS_OVERRIDES;

private:
    HDC dc_;
    int savedState_;
    HFONT font_;
    // The pen last made: long runs of one colour make it once.
    HPEN pen_ = nullptr;
    Paint penPaint_;
    std::vector<POINT> points_;
    std::vector<INT> counts_;

    void UsePen(const Paint &paint);
    void UseBrush(int rgb);
    HBRUSH brush_ = nullptr;
    int brushRgb_ = -1;
};

/// Draws the selection and the figure as the view places them on a white ground.
void PaintPreview(HDC dc, const PreviewView &view, const PictureList *selection,
                  const PictureList *figure);
