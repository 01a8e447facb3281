// The settings dialog TForm1 as a Win32 dialog window: renders the control rows, is the view
// the dialog's flow drives, and forwards the window's events to that flow.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/DialogFlow.h"
#include "engine/DialogView.h"
#include "engine/PreviewFlow.h"
#include "engine/ToolPaths.h"
#include "platform/Platform.h"
#include "ui/DialogEvents.h"
#include "ui/win32/ControlWindows.h"
#include "ui/win32/FormLook.h"

class TForm1 final : public DialogView {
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
    /// to the first control; when the show ends the tool (no exchange file), its message
    /// has been shown and the window is closed. False when the system would not create it.
    bool Create();
    /// Runs the window's messages until it has closed.
    void RunModal();
    /// The program's exit code after the close (DialogFlow::ExitCode).
    int ExitCode() const { return flow_.ExitCode(); }

    // The view the flow drives (SetText: a loaded text longer than its box's limit is kept
    // whole; typing is refused until it is shorter).
    DIALOG_VIEW_OVERRIDES;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    HWND FocusTarget(std::u16string_view name) const;
    void MoveFocus(HWND target);
    void UpdateDefaultButton();

    std::u16string exchangePath_;  // the preview reads the selection from it
    DialogFlow flow_;
    FormLook look_;
    HWND hwnd_ = nullptr;
    ControlWindows controls_;
    HWND LabelM = nullptr;
    std::unique_ptr<class PreviewWindowWin32> previewWindow_;  // made at the first use
    DialogEvents events_;    // after the preview's window, which must outlive its flow
    WindowPosition placed_;  ///< as stored: the window's place when the system cannot tell
};
