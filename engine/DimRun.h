// The cumulative dimension run: gathers the measuring points, builds the figure into the
// command buffer and saves it over the exchange file. No toolkit: progress goes through a
// RunSink, the end through an Outcome.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DialogState.h"
#include "engine/Outcome.h"
#include "platform/LargeVector.h"
#include "platform/Platform.h"

class TJGdata;
class PieceGathering;
struct Figure;
struct RunParams;

/// The message of a run with fewer than two measuring points.
inline constexpr std::u16string_view kTooFewPoints =
    u"寸法線を作図するには計測点が２つ以上必要です。";

/// One measuring point of the run, in the axis frame.
struct T1pField {
    double x = 0, y = 0;
    int mode = 1;  ///< 1 kept for the figure, 0 dropped by the column reduction
};

/// The run's point list: Count() points in order, each with its mode. How they are stored
/// (in blocks, with room to spare) is the run's steps' own (PointStorage, StepParts.h).
class PointList {
public:
    int Count() const noexcept { return pnn; }
    T1pField &operator[](size_t i) noexcept { return pnt[i]; }
    const T1pField &operator[](size_t i) const noexcept { return pnt[i]; }

private:
    friend struct PointStorage;
    LargeVector<T1pField> pnt;  ///< pnn valid entries, the rest spare capacity
    int pnn = 0;
};

/// Where the run reports its progress: the dialog repaints its status label at once.
class RunSink {
public:
    virtual ~RunSink() = default;
    virtual void Progress(std::u16string_view text) = 0;  ///< new status text, shown at once
};

/// The run's searching steps, which differential tests and benchmarks swap for the plain
/// forms. The defaults are the product's; their speed-ups sit behind these two entries.
struct RunSteps {
    /// The measuring points without duplicates, ordered along the axis, all kept (mode 1).
    void (*gatherInOrder)(const TJGdata &, const RunParams &, PointList &);
    /// The text row of every value that does not fit its interval.
    void (*assignRows)(const RunParams &, const PointList &, Figure &);
};
/// The product's steps.
RunSteps FastRunSteps() noexcept;

// --- What a substitute step builds on ----------------------------------------------------

/// Appends (x, y) with mode 1, with no duplicate test.
void AppendPoint(PointList &points, double x, double y);

/// Runs the whole figure for the dialog's values. firstArg is the program's first
/// argument ("1" selects the indicated points); exchangePath the file to save over with
/// `save`. TooFewPoints (with its message) when fewer than two points remain: nothing is
/// saved then; NotSaved when the save failed.
Outcome RunGaibuProc(TJGdata &jg, const DialogState &state, std::u16string_view firstArg,
                     const std::u16string &exchangePath, PointList &points, RunSink &sink,
                     const TextFileSaver &save = SaveFilePieces,
                     const RunSteps &steps = FastRunSteps());
/// RunGaibuProc on the exchange data read in pieces with its candidates gathered on the way
/// (the entities are not held): the same outcome and file, or nothing at all done when the
/// gathering does not hold for the whole file's parameters (a header line after the
/// entities), for the caller to read the file whole and run RunGaibuProc.
std::optional<Outcome> RunGaibuProcGathered(TJGdata &jg, const DialogState &state,
                                            std::u16string_view firstArg,
                                            const std::u16string &exchangePath,
                                            PieceGathering &gathered, PointList &points,
                                            RunSink &sink, const TextFileSaver &save,
                                            const RunSteps &steps);
