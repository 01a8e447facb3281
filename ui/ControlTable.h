// What every toolkit needs besides the control rows (engine/DialogControls.h): the form's
// caption, colours and fonts, the tab order and the places of radio buttons.
#pragma once

#include <string_view>
#include <vector>

#include "engine/DialogControls.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// A font as requested; fallbacks are the renderer's choice.
struct FontSpec {
    std::u16string_view family = {};
    int pixelHeight = 0;  ///< character height in pixels, not points
};

/// Window caption, also the application title and the caption of message boxes.
inline constexpr std::u16string_view kFormCaption = u"t935－累進寸法線の作図";
inline constexpr Rgb kFormColour{192, 220, 192};  ///< form and both panels
inline constexpr Rgb kMemoColour{187, 235, 244};
inline constexpr FontSpec kNormalFont{u"Tahoma", 13};
inline constexpr FontSpec kSmallFont{u"ＭＳ ゴシック", 11};

/// The controls reached by Tab, in tab order.
std::vector<const ControlSpec *> TabOrder();

/// Place of button `index` inside a radio group: the buttons fill the area below the
/// caption column by column; textHeight is the height of the group's font in pixels.
/// An empty rectangle for a control that is not a radio group or an index out of range.
PixelRect RadioItemRect(const ControlSpec &group, int index, int textHeight) noexcept;
