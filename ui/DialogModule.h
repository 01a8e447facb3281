// The settings dialog is a module of its own, loaded only when the window is shown: a run
// without the dialog starts without the widget toolkit. This is the contract between the
// program and the module.
#pragma once

#include <string_view>

#include "engine/Messages.h"
#include "engine/ToolPaths.h"

/// Base name of the dialog module, which lies beside the executable.
inline constexpr char16_t kDialogModuleBase[] = u"cumdim_dialog";
/// Name of the module's entry function, of type DialogEntry.
inline constexpr char kDialogEntryName[] = "CumdimShowDialog";
/// Shows the dialog for the tool's paths and first argument (the run follows OK) and
/// returns the exit code; argv is the program's own command line, for the toolkit;
/// language: of the program's own messages.
using DialogEntry = int (*)(int argc, char *argv[], const ToolPaths &paths,
                            std::u16string_view firstArg, Language language);
