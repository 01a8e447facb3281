// Fonts by character height in pixels (a negative height asks for the character, not the
// cell), so that the dialog's text does not follow the system's text size.
#include "ui/win32/FormLook.h"

#include "ui/win32/WideText.h"

namespace {

HFONT MakeFont(const FontSpec &spec, BYTE charset) {
    return CreateFontW(-spec.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, ToWide(spec.family).c_str());
}

}  // namespace

FormLook::FormLook()
    : normal_(MakeFont(kNormalFont, DEFAULT_CHARSET)),
      // The Japanese character set keeps a missing face from falling back to a Western one.
      small_(MakeFont(kSmallFont, SHIFTJIS_CHARSET)),
      formBrush_(CreateSolidBrush(ToColorRef(kFormColour))),
      memoBrush_(CreateSolidBrush(ToColorRef(kMemoColour))) {
    if (HDC dc = GetDC(nullptr)) {
        const HGDIOBJ old = SelectObject(dc, normal_);
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(dc, &metrics)) normalTextHeight_ = metrics.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    if (normalTextHeight_ <= 0) normalTextHeight_ = kNormalFont.pixelHeight + 3;
}

FormLook::~FormLook() {
    DeleteObject(normal_);
    DeleteObject(small_);
    DeleteObject(formBrush_);
    DeleteObject(memoBrush_);
}
