// The dialog's start: pixel sizes on every screen, then the window until it closes.
#include "ui/win32/SettingsDialog.h"

#include <windows.h>

#include <string>

#include "ui/win32/Unit1.h"

int ShowSettingsDialog(const ToolPaths &paths, std::u16string_view firstArg, Language language) {
    // Without this the system would stretch the window on a screen set to a larger text
    // size, and the table's pixel sizes would no longer be the window's.
    SetProcessDPIAware();
    TForm1 form(paths, std::u16string(firstArg), language);
    if (!form.Create()) return 1;
    form.RunModal();
    return form.ExitCode();
}
