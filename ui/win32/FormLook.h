// The dialog's two fonts and two background brushes, made once per window and released
// with it.
#pragma once

#include <windows.h>

#include "ui/ControlTable.h"

class FormLook {
public:
    FormLook();
    ~FormLook();
    FormLook(const FormLook &) = delete;
    FormLook &operator=(const FormLook &) = delete;

    HFONT Font(FontKind kind) const { return kind == FontKind::Small ? small_ : normal_; }
    HBRUSH FormBrush() const { return formBrush_; }
    HBRUSH MemoBrush() const { return memoBrush_; }
    /// Height of a line of text in the normal font, pixels (the radio buttons' spacing).
    int NormalTextHeight() const { return normalTextHeight_; }

private:
    HFONT normal_ = nullptr;
    HFONT small_ = nullptr;
    HBRUSH formBrush_ = nullptr;
    HBRUSH memoBrush_ = nullptr;
    int normalTextHeight_ = 0;
};

inline COLORREF ToColorRef(Rgb c) {
    return RGB(c.r, c.g, c.b);
}
