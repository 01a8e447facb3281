// What a front end does for the dialog's flow, and nothing more: its controls' values, the
// lists filled at the show, messages, the focus, the progress line and the close. The Qt
// dialog, the Win32 dialog and the run without a window implement it; tests add a fake.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/DialogControls.h"
#include "engine/Outcome.h"

/// A window's left and top edge in screen pixels.
struct WindowPosition {
    int x = 0, y = 0;
};

class DialogView {
public:
    // One control's value; `control` is a row of kDialogControls that holds a value of
    // that kind.
    /// A list's or radio group's chosen item, or kNoItem.
    virtual int Index(const ControlSpec &control) const = 0;
    /// Chooses an item of a list or radio group; kNoItem chooses none (lists only).
    virtual void SetIndex(const ControlSpec &control, int index) = 0;
    /// An edit box's text as typed.
    virtual std::u16string Text(const ControlSpec &control) const = 0;
    /// Puts a text into an edit box whole, even beyond its limit for typing.
    virtual void SetText(const ControlSpec &control, const std::u16string &text) = 0;
    virtual bool Checked(const ControlSpec &control) const = 0;
    virtual void SetChecked(const ControlSpec &control, bool on) = 0;

    /// Where the window is now.
    virtual WindowPosition Position() const = 0;
    /// Moves the window to the stored place, or as little as needed to be seen whole.
    virtual void Move(WindowPosition position) = 0;
    /// Replaces the items of a list filled at the show.
    virtual void FillList(const ControlSpec &control, std::span<const std::u16string> items) = 0;
    /// Shows a message in a box of that type and returns once the user has closed it.
    virtual void Message(MessageKind kind, std::u16string_view text) = 0;
    /// Gives the focus to a control (a radio group: its chosen button).
    virtual void Focus(const ControlSpec &control) = 0;
    /// A new progress line, painted at once.
    virtual void Progress(std::u16string_view text) = 0;
    /// Closes the window; the flow calls it once, when the dialog ends (also from inside
    /// the show, when the tool ends there).
    virtual void Close() = 0;

protected:
    ~DialogView() = default;
};

/// Declares every override of DialogView, in the class of a form that defines them all: the
/// interface's members are listed once, here and above.
#define DIALOG_VIEW_OVERRIDES                                                                  \
    int Index(const ControlSpec &control) const override;                                      \
    void SetIndex(const ControlSpec &control, int index) override;                             \
    std::u16string Text(const ControlSpec &control) const override;                            \
    void SetText(const ControlSpec &control, const std::u16string &text) override;             \
    bool Checked(const ControlSpec &control) const override;                                   \
    void SetChecked(const ControlSpec &control, bool on) override;                             \
    WindowPosition Position() const override;                                                  \
    void Move(WindowPosition position) override;                                               \
    void FillList(const ControlSpec &control, std::span<const std::u16string> items) override; \
    void Message(MessageKind kind, std::u16string_view text) override;                         \
    void Focus(const ControlSpec &control) override;                                           \
    void Progress(std::u16string_view text) override;                                          \
    void Close() override
