// Pieces of a document handed to the file on a second thread, so that the copy into the
// file's pages overlaps the making of the next piece.
#pragma once

#include <string_view>
#include <thread>

#include "platform/Platform.h"
#include "render/PieceQueue.h"

class PieceRelay {
public:
    /// `put` receives the pieces in their order, on the relay's thread (on the caller's when
    /// no thread can be started); it must stay valid until Finish or destruction.
    explicit PieceRelay(const PiecePut &put);
    /// Hands on what was queued, then ends the thread.
    ~PieceRelay();
    PieceRelay(const PieceRelay &) = delete;
    PieceRelay &operator=(const PieceRelay &) = delete;

    /// Queues a copy of the piece; false once any piece was refused.
    bool Put(std::string_view piece);
    /// Waits until every piece is handed on; false when any was refused.
    bool Finish();

private:
    const PiecePut &put_;
    PieceQueue queue_;
    bool failed_ = false;  // without a thread
    std::thread thread_;
};
