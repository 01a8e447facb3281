// The cumulative dimension run: gathers the measuring points, builds the figure into the
// command buffer and saves it over the exchange file. No toolkit: progress and the one
// message go through a RunSink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/DialogState.h"
#include "platform/LargeVector.h"

class TJGdata;

/// One measuring point of the run, in the axis frame.
struct T1pField {
    double x = 0, y = 0;
    int mode = 1;  ///< 1 kept for the figure, 0 dropped by the column reduction
};

/// The run's point list: pnn valid entries of pnt, the rest spare capacity.
struct PointList {
    LargeVector<T1pField> pnt;
    int pnn = 0;
};

/// Where the run reports: the dialog repaints its status label and shows a message box;
/// the headless mode prints.
class RunSink {
public:
    virtual ~RunSink() = default;
    virtual void Progress(std::u16string_view text) = 0;  ///< new status text, shown at once
    virtual void Message(std::u16string_view text) = 0;   ///< modal message, one OK button
    /// The exchange file could not be written (and is gone). The dialog shows nothing then;
    /// a run without a window reports it.
    virtual void SaveFailed() {}
};

/// Runs the whole figure for the dialog's values. firstArg is the program's first
/// argument ("1" selects the indicated points); exchangePath the file to save over.
/// Returns false, after sink.Message, when fewer than two points remain: nothing is saved.
bool RunGaibuProc(TJGdata &jg, const DialogState &state, std::u16string_view firstArg,
                  const std::u16string &exchangePath, PointList &points, RunSink &sink);
