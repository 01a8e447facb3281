// What the run's tests share: a recording sink, one run over an exchange file written
// from text lines, and a comparison of command lines that allows for the last digits of
// numbers computed through sines and cosines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/DialogState.h"
#include "engine/DimRun.h"

/// Keeps every progress text, as UTF-8.
class RecordingSink : public RunSink {
public:
    void Progress(std::u16string_view text) override;
    std::vector<std::string> progress;
};

/// The outcome of one run.
struct RunResult {
    bool ok = false;                 ///< the run went beyond the point count
    std::vector<std::string> lines;  ///< the command buffer, as UTF-8
    std::vector<std::string> progress;
    std::vector<std::string> messages;  ///< the outcome's message, if any
    std::string fileBefore, fileAfter;  ///< bytes of the exchange file around the run
};

/// The dialog's defaults with the host's current text style chosen: what a first OK
/// with ComboBox3 at its first item gives.
DialogState DefaultState();

/// Writes the lines as an exchange file (UTF-8 with mark, CR LF), reads it into a new
/// TJGdata, runs over it with the given settings and argument, and reports everything.
RunResult RunOver(const std::vector<std::string> &fileLines, const DialogState &state,
                  std::u16string_view firstArg = u"");

/// The command lines a run sends first when the file named no attributes: the host's
/// defaults and an empty font name.
std::vector<std::string> DefaultHeader();

/// Line by line: tokens that read as numbers agree within tol, all others exactly.
void ExpectLinesNear(const std::vector<std::string> &actual,
                     const std::vector<std::string> &expected, double tol = 1e-9);

/// Joins lines with a trailing "\n" each, for failure messages.
std::string JoinLines(const std::vector<std::string> &lines);

/// The command lines of the typical run: three vertical lines at x = 0, 2500 and 4000,
/// scale 100, indicated point 1 at (0, 1000), line ends on the height-point side.
const std::vector<std::string> &TypicalRunOutput();
