// The Windows dialog is linked into the executable. The program keeps the console
// subsystem: the host's launcher runs it in a command window that waits for it and shows
// its messages. Started on its own (from Explorer), it gets a console of its own, which is
// hidden before the dialog appears.
#include <windows.h>

#include <ostream>

#include "app/DialogLauncher.h"
#include "ui/win32/SettingsDialog.h"

namespace {

void HideOwnConsole() {
    DWORD processes[2];
    // One process on the console: it was made for this program, not the launcher's.
    if (GetConsoleProcessList(processes, 2) == 1) {
        if (const HWND console = GetConsoleWindow()) ShowWindow(console, SW_HIDE);
    }
}

}  // namespace

int ShowDialog(const std::u16string &, int, char *[], const ToolPaths &paths,
               std::u16string_view firstArg, const MessageOut &err) {
    HideOwnConsole();
    const int code = ShowSettingsDialog(paths, firstArg, err.language);
    if (code == 1) err.Line(MessageId::CannotShowDialog);
    return code;
}
