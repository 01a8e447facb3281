// The preview's figure: the run itself, saving into the caller's hands instead of a file,
// and for too few points which sources gave how many.
#include <new>

#include "engine/DialogFlow.h"
#include "engine/DimSteps.h"
#include "helpers/ExtendedPrecision.h"
#include "helpers/MyFunc.h"

namespace {

class QuietSink : public RunSink {
public:
    void Progress(std::u16string_view) override {}
};

// The range selection's sources in the order of their check boxes, named by their captions.
struct PointSource {
    bool RunParams::*flag;
    std::u16string_view name;
};
constexpr PointSource kPointSources[] = {
    {&RunParams::nearEnds, u"高さ点側の線分の端点"},
    {&RunParams::farEnds, u"高さ点反対側の線分の端点"},
    {&RunParams::points, u"点・点マーカの配置点"},
    {&RunParams::centres, u"円弧の中心点"},
    {&RunParams::arcEnds, u"円弧の端点"},
};

// The points each source gives on its own, after the run's own gathering: the indicated
// points, or every check box, ticked or not, so that the user sees which one would help.
std::u16string PointSourceLine(const TJGdata &jg, const DialogState &state,
                               std::u16string_view firstArg, const RunSteps &steps) {
    const RunParams p = ReadRunParams(jg, state, firstArg);
    QuietSink quiet;
    PointList points;
    auto count = [&](RunParams q) {
        GatherPoints(jg, q, points, quiet, steps);
        return IntStr(CountKeptPoints(points));
    };
    // Appended piece by piece: "text" + string trips a false alarm of GCC 12 (-Wrestrict).
    std::u16string line;
    if (p.indicatedPoints) {
        line = u"指示点から取得した点: ";
        line += count(p);
        line += u" 点";
        return line;
    }
    line = u"取得した点:";
    for (const PointSource &source : kPointSources) {
        RunParams q = p;
        for (const PointSource &other : kPointSources) q.*other.flag = false;
        q.*source.flag = true;
        line += source.name == kPointSources[0].name ? u" " : u"、";
        line += source.name;
        line += p.*source.flag ? u" " : u" オフ（";
        line += count(q);
        line += p.*source.flag ? u" 点" : u" 点）";
    }
    return line;
}

}  // namespace

Outcome DialogFlow::Preview(const DialogState &state, const PiecePut &put) {
    const ExtendedPrecisionScope precision;
    const std::lock_guard<std::mutex> lock(dataMutex_);
    if (outOfMemory_) return OutOfMemoryOutcome();
    if (const std::optional<CheckFailure> failure = CheckOk(state))
        return {OutcomeKind::CheckFailed, failure->control, std::u16string(failure->message)};
    // The content goes to put; the save gets no path, so no file is written or removed.
    const TextFileSaver intoPut = [&put](const std::u16string &, const ContentWriter &write) {
        return write(put);
    };
    QuietSink sink;
    PointList points;
    Outcome outcome;
    try {
        outcome = RunGaibuProc(jg_, state, firstArg_, {}, points, sink, intoPut, steps_);
        if (outcome.kind == OutcomeKind::TooFewPoints)
            outcome.message += u"\n" + PointSourceLine(jg_, state, firstArg_, steps_);
    } catch (const std::bad_alloc &) {
        outcome = OutOfMemoryOutcome();
    }
    // The writer as the show left it, for the next build and for OK's run.
    jg_.StopJwwGaibu();
    jg_.S_Init();
    return outcome;
}
