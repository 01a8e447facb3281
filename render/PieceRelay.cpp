// The relay: a queue whose taker is the file.
#include "render/PieceRelay.h"

PieceRelay::PieceRelay(const PiecePut &put) : put_(put) {
    try {
        thread_ = std::thread([this] {
            try {
                queue_.TakeAll(put_);
            } catch (...) {  // a put that throws has refused its piece; the queue has stopped
            }
        });
    } catch (...) {
        // No thread: Put writes each piece itself.
    }
}

PieceRelay::~PieceRelay() {
    queue_.Close();
    if (thread_.joinable()) thread_.join();
}

bool PieceRelay::Put(std::string_view piece) {
    if (thread_.joinable()) return queue_.Put(piece);
    if (!failed_ && !put_(piece)) failed_ = true;
    return !failed_;
}

bool PieceRelay::Finish() {
    if (!thread_.joinable()) return !failed_;
    queue_.Close();
    return queue_.Drained();
}
