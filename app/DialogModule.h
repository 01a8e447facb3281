// The settings dialog is a module of its own, loaded only when the window is shown: a run
// without the dialog starts without the widget toolkit.
#pragma once

#include "app/CommandLine.h"

/// Base name of the dialog module, which lies beside the executable.
inline constexpr char16_t kDialogModuleBase[] = u"cumdim_dialog";
/// Name of the module's entry function, of type DialogEntry.
inline constexpr char kDialogEntryName[] = "CumdimShowDialog";
/// Shows the dialog for the tool's paths (the run follows OK) and returns the exit code;
/// argv is the program's own command line.
using DialogEntry = int (*)(int argc, char *argv[], const ToolPaths &paths);
