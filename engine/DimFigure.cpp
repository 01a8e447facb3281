// The run from start to end, and the figure's frame: preparation of the intervals,
// the value text style and the end-mark extent, the host's attributes, the extension
// lines, the dimension lines in turn, the restored text style and the save.
#include <cmath>

#include "engine/DimSteps.h"
#include "engine/PieceGathering.h"
#include "exchange/JwwGaibu.h"
#include "helpers/ExtendedTrig.h"
#include "helpers/ExtendedPrecision.h"
#include "helpers/MyFunc.h"

namespace {

constexpr double kEps = kSameEps;

void SendHostAttributes(TJGdata &jg) {
    jg.S_LGrp(jg.CurLGrp);
    jg.S_Lay(jg.CurLay);
    jg.S_Col(jg.CurCol, /*mode=*/0);
    // Points take the current line colour.
    jg.S_PCol(jg.CurCol, /*mode=*/0);
    jg.S_Ltp(jg.CurLtp, /*mode=*/0);
    jg.S_Wid(jg.CurWid);
    jg.S_Font(jg.CurFont);
}

void SendExtensionLines(TJGdata &jg, const RunParams &p, const PointList &points,
                        const Figure &fig) {
    for (const int i : fig.K) {
        const T1pField &q = points[static_cast<size_t>(i)];
        double from = 0, to = 0;
        if (q.y <= p.HY) {
            from = q.y + p.Gp;
            to = p.HY + p.Ov;
        } else {
            from = q.y - p.Gp;
            to = p.HY - p.Ov;
        }
        // A point within the point gap of the height level starts its line on the level.
        if (std::fabs(p.HY - q.y) - p.Gp <= kEps) from = p.HY;
        const DimPoint a = Rot(p, q.x, from);
        const DimPoint b = Rot(p, q.x, to);
        jg.S_Attr(kOwnAttr);
        jg.S_Line(a.x, a.y, b.x, b.y);
    }
}

}  // namespace

ValueStyle ChooseValueStyle(const TJGdata &jg, int item) {
    ValueStyle v;
    int style = item;
    if (item < 1 || item > 10) {
        // The host's current style: its free size, one of its ten styles, or style 1
        // when the host names a style that does not exist.
        if (jg.CurMjs == 0) {
            v.St = 0;
            v.mw = jg.CurMjsW;
            v.mh = jg.CurMjsH;
            v.md = jg.CurMjsD;
            v.mc = jg.CurMjsC;
            return v;
        }
        style = jg.CurMjs >= 1 && jg.CurMjs <= 10 ? jg.CurMjs : 1;
    }
    const TJwwMojisyu &m = jg.Mojisyu[style];
    v.St = style;
    v.mw = m.mw;
    v.mh = m.mh;
    v.md = m.md;
    v.mc = m.mc;
    return v;
}

double EndMarkExtent(const RunParams &p) {
    if (p.endStyle == 0) {
        // One extended expression, rounded to Double once.
        return static_cast<double>(CosSinExtended(p.Aa * kDegToRad15).c * p.La * p.S);
    }
    double base = 1.25;
    switch (p.endStyle) {
        case 1:
        case 6:
        case 9:
        case 11:
            base = 7.5;
            break;
        case 8:
        case 10:
            base = 1.25 * std::sqrt(2.0);
            break;
        default:
            break;
    }
    return (base * p.Ms) * p.S;
}

Figure PrepareFigure(const TJGdata &jg, const RunParams &p, const PointList &points,
                     void (*assignRows)(const RunParams &, const PointList &, Figure &)) {
    Figure fig;
    // The kept points are found in one pass over the list, which is far longer than they are.
    for (int i = 0; i < points.Count(); ++i)
        if (points[static_cast<size_t>(i)].mode != 0) fig.K.push_back(i);
    const size_t n = fig.K.empty() ? 0 : fig.K.size() - 1;
    fig.Ln.resize(n);
    // Every row starts far to the left of the start point, so the first raised value
    // finds row 1 free.
    fig.E.assign(n, n == 0 ? 0.0 : points[0].x - 1000000 * p.S);
    fig.R.assign(n, 0);
    for (size_t k = 0; k < n; ++k) {
        fig.Ln[k] = std::fabs(points[static_cast<size_t>(fig.K[k + 1])].x -
                              points[static_cast<size_t>(fig.K[k])].x);
    }
    fig.style = ChooseValueStyle(jg, p.textStyleItem);
    fig.W = EndMarkExtent(p);
    assignRows(p, points, fig);
    return fig;
}

namespace {

// The progress of the gathering around gather(), then the column reduction.
template <class Gather>
void GatherWith(const RunParams &p, PointList &points, RunSink &sink, Gather gather) {
    sink.Progress(u"点データの取得中です");
    PointStorage::Entries(points).clear();
    PointStorage::Count(points) = 0;
    gather();

    sink.Progress(u"取得した点データの並替え処理中です");
    ReduceColumns(points, p.HY);
}

// The run after its points are gathered: the figure, sent into the saved file as it is made.
Outcome DrawAndSave(TJGdata &jg, const RunParams &p, const std::u16string &exchangePath,
                    PointList &points, RunSink &sink, const TextFileSaver &save,
                    const RunSteps &steps) {
    sink.Progress(u"取得した点の数のチェック中です");
    if (CountKeptPoints(points, 2) < 2) {
        return {OutcomeKind::TooFewPoints,
                {},
                std::u16string(kTooFewPoints),
                MessageKind::Confirmation};
    }

    const Figure fig = PrepareFigure(jg, p, points, steps.assignRows);
    sink.Progress(u"処理中です");
    // The lines go on to the file as they are made: a figure of any size takes bounded memory.
    const auto sendFigure = [&]() {
        SendHostAttributes(jg);
        SendExtensionLines(jg, p, points, fig);
        for (int j = 0; j < fig.Intervals(); ++j) SendValue(jg, p, points, fig, j);
        for (int j = 0; j < fig.Intervals(); ++j) SendMarks(jg, p, points, fig, j);
        // The host's own text style again after the value texts.
        jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, /*mode=*/0);
        sink.Progress(u"ファイル生成中です");
    };
    if (!jg.SaveTempFileSending(exchangePath, sendFigure, save))
        return {OutcomeKind::NotSaved, {}, {}};
    return {};
}

}  // namespace

void GatherPoints(const TJGdata &jg, const RunParams &p, PointList &points, RunSink &sink,
                  const RunSteps &steps) {
    GatherWith(p, points, sink, [&] { steps.gatherInOrder(jg, p, points); });
}

RunSteps FastRunSteps() noexcept {
    return {CollectSortedPoints, AssignTextRows};
}

Outcome RunGaibuProc(TJGdata &jg, const DialogState &state, std::u16string_view firstArg,
                     const std::u16string &exchangePath, PointList &points, RunSink &sink,
                     const TextFileSaver &save, const RunSteps &steps) {
    const ExtendedPrecisionScope precision;
    const RunParams p = ReadRunParams(jg, state, firstArg);
    GatherPoints(jg, p, points, sink, steps);
    return DrawAndSave(jg, p, exchangePath, points, sink, save, steps);
}

std::optional<Outcome> RunGaibuProcGathered(TJGdata &jg, const DialogState &state,
                                            std::u16string_view firstArg,
                                            const std::u16string &exchangePath,
                                            PieceGathering &gathered, PointList &points,
                                            RunSink &sink, const TextFileSaver &save,
                                            const RunSteps &steps) {
    const ExtendedPrecisionScope precision;
    const RunParams p = ReadRunParams(jg, state, firstArg);
    if (!gathered.Holds(jg, p)) return std::nullopt;
    GatherWith(p, points, sink, [&] { CollectSortedPoints(jg, p, gathered, points); });
    return DrawAndSave(jg, p, exchangePath, points, sink, save, steps);
}
