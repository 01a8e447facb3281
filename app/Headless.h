// The run without a window: the dialog's show, an immediate OK and the close, with the
// stored settings (or the defaults), reporting to streams instead of message boxes.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

/// Exit codes of the headless run.
enum HeadlessExit {
    kHeadlessDone = 0,
    kHeadlessTooFewPoints = 1,
    kHeadlessCheckFailed = 2,
    kHeadlessNotSaved = 3,
};

/// Reads folder + "JWC_TEMP.TXT" and the settings file datFile, applies the OK checks and
/// runs. A failing check prints its message to err and writes nothing (2); fewer than two
/// points prints the run's message to err and leaves the exchange file untouched (1);
/// otherwise the figure is saved over the exchange file (0), or, when that fails, the
/// exchange file is gone and err says so (3). The settings file is only read.
/// folder ends with a path separator.
int RunWithoutDialog(const std::u16string &folder, const std::u16string &datFile,
                     std::u16string_view firstArg, std::ostream &err);
