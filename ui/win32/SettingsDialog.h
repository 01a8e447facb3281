// The Windows settings dialog's entry: shows the window, runs after OK, returns the exit code.
#pragma once

#include <string_view>

#include "engine/Messages.h"
#include "engine/ToolPaths.h"

/// Shows the dialog for the tool's paths and first argument until it closes (the run
/// follows OK), its own messages in `language`. Returns the exit code: 0, 4 when memory ran
/// out or there was no exchange file, 1 when no window could be made.
int ShowSettingsDialog(const ToolPaths &paths, std::u16string_view firstArg, Language language);
