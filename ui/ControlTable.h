// The settings dialog as data: every control's name, kind, place, texts, limits and tab
// position in one table, so that any widget toolkit can render the same dialog. The values
// (defaults included) come from DialogState through its binding table.
#pragma once

#include <span>
#include <string_view>
#include <vector>

enum class ControlKind {
    Panel,
    Label,
    ComboBox,
    Edit,
    CheckBox,
    RadioGroup,
    GroupBox,
    Memo,
    Button
};

/// Which of the two fonts a control uses.
enum class FontKind { Normal, Small };

/// The keyboard role of a button.
enum class ButtonRole { None, Default, Cancel };

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// A font as requested; fallbacks are the renderer's choice.
struct FontSpec {
    std::u16string_view family = {};
    int pixelHeight = 0;  ///< character height in pixels, not points
};

/// A rectangle in pixels of the parent's client area.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// One control of the dialog.
struct ControlSpec {
    std::u16string_view name = {};  ///< also the name the settings and checks use
    ControlKind kind = ControlKind::Label;
    std::u16string_view parent = {};   ///< name of the containing control; empty: the form
    PixelRect rect = {};               ///< w = h = 0: a label sized to its text
    std::u16string_view caption = {};  ///< text of labels, boxes, groups, buttons
    std::span<const std::u16string_view> items = {};  ///< list or radio items, memo lines
    int maxLength = 0;         ///< edit boxes: limit for typing, UTF-16 units; 0 none
    int columns = 0;           ///< radio groups: columns of buttons
    int tabIndex = -1;         ///< position in the tab order; -1 not reached by Tab
    bool inputMethod = false;  ///< edit boxes and lists: input-method editing allowed
    FontKind font = FontKind::Normal;
    ButtonRole role = ButtonRole::None;
    bool centred = false;  ///< label text centred in rect
};

/// Window caption, also the application title and the caption of message boxes.
inline constexpr std::u16string_view kFormCaption = u"t935－累進寸法線の作図";
inline constexpr int kClientWidth = 494;   ///< pixels, never scaled
inline constexpr int kClientHeight = 479;  ///< client panel plus the bottom strip
inline constexpr int kBottomStripHeight = 41;
inline constexpr Rgb kFormColour{192, 220, 192};  ///< form and both panels
inline constexpr Rgb kMemoColour{187, 235, 244};
inline constexpr FontSpec kNormalFont{u"Tahoma", 13};
inline constexpr FontSpec kSmallFont{u"ＭＳ ゴシック", 11};

/// Every control, parents before their children.
std::span<const ControlSpec> DialogControls() noexcept;

/// The controls reached by Tab, in tab order.
std::vector<const ControlSpec *> TabOrder();

/// The control of that name; nullptr when there is none.
const ControlSpec *FindControl(std::u16string_view name) noexcept;

/// Place of button `index` inside a radio group: the buttons fill the area below the
/// caption column by column; textHeight is the height of the group's font in pixels.
/// An empty rectangle for a control that is not a radio group or an index out of range.
PixelRect RadioItemRect(const ControlSpec &group, int index, int textHeight) noexcept;
