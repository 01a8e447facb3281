// The settings dialog TForm1 as a Win32 dialog window: renders the control table, binds
// the controls to the dialog's values and forwards the window's events to the dialog's flow.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DialogFlow.h"
#include "engine/ToolPaths.h"
#include "platform/Platform.h"
#include "ui/win32/ControlWindows.h"
#include "ui/win32/FormLook.h"

class TForm1 {
public:
    /// paths: the folder of the exchange file and the settings file; firstArg: the program's
    /// first argument, handed to the run; language: of the program's own messages; save:
    /// how both files are written.
    TForm1(ToolPaths paths, std::u16string firstArg, Language language = Language::Japanese,
           TextFileSaver save = SaveFilePieces);
    ~TForm1();
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    /// Creates the window with its controls, shows it (FormShow first) and gives the focus
    /// to the first control; when the show ends the tool (no exchange file), shows its
    /// message instead and closes. False when the system would not create the window.
    bool Create();
    /// Runs the window's messages until it has closed.
    void RunModal();
    /// The window; nullptr before Create and after the close.
    HWND Handle() const { return hwnd_; }
    const ControlWindows &Controls() const { return controls_; }

    /// The controls' values and the window position, through the control rows.
    DialogState ReadState() const;
    /// Puts the values into the controls and the window position. A loaded text longer
    /// than its box's limit is kept whole; typing is refused until it is shorter.
    void WriteState(const DialogState &state);

    /// The show; the outcome that ends the tool at once, if any (DialogFlow::Show).
    std::optional<Outcome> FormShow();
    void Button1Click();
    void Button2Click();
    void FormClose();
    void RunGaibuProc();
    /// The program's exit code after the close: 0, or 4 when memory ran out or there was no
    /// exchange file (neither file was changed).
    int ExitCode() const { return exitCode_; }

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Close();
    void ShowMessage(std::u16string_view text, MessageKind kind = MessageKind::Plain);
    void PlaceWindow();
    HWND FocusTarget(std::u16string_view name) const;
    void MoveFocus(HWND target);
    void UpdateDefaultButton();

    ToolPaths paths_;
    std::u16string firstArg_;
    TextFileSaver save_;
    Language language_;
    FormLook look_;
    HWND hwnd_ = nullptr;
    ControlWindows controls_;
    std::unique_ptr<DialogFlow> flow_;  ///< exists from the show to the end of the close
    HWND LabelM = nullptr;
    bool OKflag = false;     ///< set only by an OK that passed every check
    int Fmx = 50, Fmy = 50;  ///< window left and top edge, screen pixels
    bool closing_ = false;
    int exitCode_ = 0;
};
