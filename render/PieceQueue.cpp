// Each side copies or reads its piece outside the lock: the maker fills only the free place
// after the queued ones, the taker reads only the first queued one.
#include "render/PieceQueue.h"

bool PieceQueue::Put(std::string_view piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_ < kPieces || stopped_; });
    if (stopped_) return false;
    std::string &place = pieces_[(first_ + queued_) % kPieces];
    lock.unlock();
    place.assign(piece);
    lock.lock();
    ++queued_;
    changed_.notify_all();
    return !stopped_;
}

void PieceQueue::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

bool PieceQueue::Drained() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_ == 0 || stopped_; });
    return !stopped_;
}

bool PieceQueue::TakeAll(const std::function<bool(std::string_view)> &take) {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return queued_ > 0 || closed_ || stopped_; });
        if (stopped_) return false;
        if (queued_ == 0) return true;  // closed and empty
        const std::string &piece = pieces_[first_];
        lock.unlock();
        bool taken = false;
        try {
            taken = take(piece);
        } catch (...) {
            lock.lock();
            stopped_ = true;
            changed_.notify_all();
            throw;
        }
        lock.lock();
        first_ = (first_ + 1) % kPieces, --queued_;
        if (!taken) stopped_ = true;
        changed_.notify_all();
    }
}

void PieceQueue::Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}
