// The dialog as a module loaded only when the window is shown, so that a run without the
// window starts without the widget toolkit.
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "app/DialogLauncher.h"
#include "platform/Platform.h"
#include "ui/DialogModule.h"

int ShowDialog(const std::u16string &executable, int argc, char *argv[], const ToolPaths &paths,
               std::u16string_view firstArg, const MessageOut &err) {
    // The dialog module lies beside the executable, wherever --dir points.
    const std::u16string module =
        MakeToolPaths(executable, u"", PathSeparator()).folder + ModuleFileName(kDialogModuleBase);
    std::string error;
    const auto show =
        reinterpret_cast<DialogEntry>(LoadModuleFunction(module, kDialogEntryName, &error));
    if (!show) {
        err.Line(MessageId::CannotLoadDialog, {error});
        return 1;
    }
    return show(argc, argv, paths, firstArg, err.language);
}
