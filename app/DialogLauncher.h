// Showing the settings dialog: from its module beside the executable where the dialog is a
// module of its own, directly where it is linked in.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/MessageOut.h"
#include "engine/ToolPaths.h"

/// Shows the dialog for the tool's paths and first argument (the run follows OK) and
/// returns the exit code. executable: the running program's path (its module lies beside
/// it); argc and argv: the system's own, for the toolkit; err: where a dialog that cannot
/// be shown is reported (exit code 1), and the language of the dialog's own messages.
int ShowDialog(const std::u16string &executable, int argc, char *argv[], const ToolPaths &paths,
               std::u16string_view firstArg, const MessageOut &err);
