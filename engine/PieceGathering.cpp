// The gathering of one piece of the exchange file at a time, in the gathering's order kind by
// kind, and the check that the whole file's parameters are the ones it used.
#include "engine/PieceGathering.h"

#include <cstring>

#include "engine/DimCollect.h"
#include "engine/DimSteps.h"
#include "exchange/JwwGaibu.h"

namespace {

std::uint64_t Bits(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

PieceGathering::Key PieceGathering::KeyOf(const TJGdata &jg, const RunParams &p) {
    Key key{};
    size_t k = 0;
    key[k++] = Bits(p.axis);
    key[k++] = Bits(p.S);
    key[k++] = Bits(p.HY);
    for (const double scale : jg.LGrpScale) key[k++] = Bits(scale);
    key[k++] = static_cast<std::uint64_t>(p.nearEnds) | static_cast<std::uint64_t>(p.farEnds) << 1 |
               static_cast<std::uint64_t>(p.points) << 2 |
               static_cast<std::uint64_t>(p.centres) << 3 |
               static_cast<std::uint64_t>(p.arcEnds) << 4 |
               static_cast<std::uint64_t>(p.indicatedPoints) << 5;
    return key;
}

void PieceGathering::Append(Kind kind, double x, double y) {
    std::vector<Block> &blocks = kinds_[kind];
    if (blocks.empty() || blocks.back().size == blockPoints_) {
        blocks.emplace_back();
        blocks.back().xy = std::make_unique_for_overwrite<double[]>(2 * blockPoints_);
    }
    Block &block = blocks.back();
    block.xy[2 * block.size] = x;
    block.xy[2 * block.size + 1] = y;
    ++block.size;
}

void PieceGathering::Gather(const TJGdata &jg, const DialogState &state,
                            std::u16string_view firstArg) {
    const RunParams p = ReadRunParams(jg, state, firstArg);
    const Key key = KeyOf(jg, p);
    if (!started_) key_ = key;
    started_ = true;
    if (key != key_) changed_ = true;
    if (changed_) {  // the whole file is read again for the run: nothing here is needed
        for (std::vector<Block> &kind : kinds_) std::vector<Block>().swap(kind);
        return;
    }
    // The indicated points are the header's, taken at the run.
    if (p.indicatedPoints) return;
    bound_ += dimsteps::CandidateBound(jg, p);
    const Rotation toAxis = Rotation::Deg(-p.axis);
    const auto into = [this](Kind kind) {
        return [this, kind](double x, double y) { Append(kind, x, y); };
    };
    auto lineEnds = into(kLineEnds);
    auto points = into(kPoints);
    auto markers = into(kMarkers);
    auto centres = into(kCentres);
    auto arcPoints = into(kArcPoints);
    if (p.nearEnds || p.farEnds) dimsteps::CollectLineEnds(jg, p, toAxis, lineEnds);
    if (p.points) {
        dimsteps::CollectPointRecords(jg, p, toAxis, points);
        dimsteps::CollectMarkerRecords(jg, p, toAxis, markers);
    }
    if (p.centres) dimsteps::CollectCircleCentres(jg, p, toAxis, centres);
    if (p.centres || p.arcEnds) dimsteps::CollectArcPoints(jg, p, toAxis, arcPoints);
}

bool PieceGathering::Holds(const TJGdata &jg, const RunParams &p) const {
    return !changed_ && (!started_ || KeyOf(jg, p) == key_);
}
