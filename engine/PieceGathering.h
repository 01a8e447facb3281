// The gathering done while the exchange file is read a piece at a time, for the run without
// a window: each piece's candidate points, already in the axis frame, kept kind by kind in
// the gathering's order, so that the entities need not be held all at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/DialogState.h"
#include "exchange/BlockSizes.h"

class TJGdata;
struct RunParams;

class PieceGathering {
public:
    /// Candidates are kept in blocks of `blockPoints` points.
    explicit PieceGathering(size_t blockPoints = BlockSizes{}.gatheredPoints)
        : blockPoints_(blockPoints) {}

    /// Gathers the entities jg holds now (one piece of the file) for the run of state and
    /// firstArg, with the parameters in force at the end of the piece.
    void Gather(const TJGdata &jg, const DialogState &state, std::u16string_view firstArg);
    /// Whether the candidates are those the whole file gives for p: everything the gathering
    /// depends on (axis angle, scales, height point, the ticked kinds) was at every piece
    /// what it is at the end. A header line after the entities can change it.
    bool Holds(const TJGdata &jg, const RunParams &p) const;
    /// The most candidates the whole file's gathering can hand over, as its own bound counts.
    size_t Bound() const { return bound_; }
    /// Hands every candidate to add(x, y) in the gathering's order, giving each block back as
    /// soon as it has been handed over: once only.
    template <class Add>
    void Replay(Add &add) {
        for (std::vector<Block> &kind : kinds_) {
            for (Block &block : kind) {
                for (size_t k = 0; k < block.size; ++k) add(block.xy[2 * k], block.xy[2 * k + 1]);
                block.xy.reset();
            }
            kind.clear();
        }
    }

    /// The size of the file the pieces came from, which bounds the memory the run may take
    /// for its candidates (0 where unknown).
    void SetFileBytes(uint64_t bytes) { fileBytes_ = bytes; }
    uint64_t FileBytes() const { return fileBytes_; }
    /// The candidates held, in the gathering's order, as many as Replay would hand over.
    size_t Count() const {
        size_t count = 0;
        for (const std::vector<Block> &kind : kinds_)
            for (const Block &block : kind) count += block.size;
        return count;
    }
    /// Hands the candidates numbered [from, to) in the gathering's order to
    /// take(number, x, y), keeping them; take may run on any thread while no other member
    /// changes the gathering. Stops early when take answers false.
    template <class Take>
    void Visit(size_t from, size_t to, Take &&take) const {
        size_t number = 0;
        for (const std::vector<Block> &kind : kinds_) {
            for (const Block &block : kind) {
                if (number + block.size <= from) {
                    number += block.size;
                    continue;
                }
                for (size_t k = from > number ? from - number : 0; k < block.size; ++k) {
                    if (number + k >= to) return;
                    if (!take(number + k, block.xy[2 * k], block.xy[2 * k + 1])) return;
                }
                number += block.size;
            }
        }
    }
    /// Gives every candidate's block back.
    void Release() {
        for (std::vector<Block> &kind : kinds_) std::vector<Block>().swap(kind);
    }

    /// The candidates' kinds, in the gathering's order.
    enum Kind { kLineEnds, kPoints, kMarkers, kCentres, kArcPoints, kKinds };
    /// Appends a candidate of a kind.
    void Append(Kind kind, double x, double y);

private:
    struct Block {
        std::unique_ptr<double[]> xy;
        size_t size = 0;
    };
    /// What the gathering depends on, bit for bit.
    using Key = std::array<std::uint64_t, 24>;
    static Key KeyOf(const TJGdata &jg, const RunParams &p);

    size_t blockPoints_;
    std::array<std::vector<Block>, kKinds> kinds_;
    size_t bound_ = 0;
    bool started_ = false;
    bool changed_ = false;
    uint64_t fileBytes_ = 0;
    Key key_{};
};
