// The sizes of the blocks in which a run's stores grow and its output is handed on. The
// defaults suit drawings of any size; smaller blocks give the same results with less memory
// taken per run, for a caller that runs many small files in one process.
#pragma once

#include <cstddef>

#include "exchange/CommandBuffer.h"

struct BlockSizes {
    /// Records per block of an entity store and of the order list (at least 1).
    int records = 1000;
    /// Bytes of command lines gathered before a save's stream hands them on.
    size_t streamPiece = CommandBuffer::kStreamPiece;
    /// Entities read before their points are gathered and they are dropped, when the file is
    /// read a piece at a time: as many as the point list's blocks are worth.
    int pieceEntities = 65536;
    /// Candidate points per block of the gathering done while reading. 32 MiB of coordinates:
    /// a block this large goes back to the system when it is freed (glibc maps blocks from
    /// 32 MiB on by themselves whatever it has seen freed before; smaller ones may stay in
    /// its heap), and only the pages written are taken.
    size_t gatheredPoints = size_t{1} << 21;
};

/// Makes room for the record numbered `count` (from 1) in blocks of `block`: a new block
/// starts at each block's first record, and a store released meanwhile gets one too.
template <class Store>
void RoomForRecord(Store &store, int count, int block) {
    if (count % block == 1 || store.size() < static_cast<size_t>(count))
        store.resize(static_cast<size_t>(count) + static_cast<size_t>(block) - 1);
}
