// Pieces of a byte stream passed from the thread that makes them to a thread that takes
// them, a few at a time, so that the two overlap in bounded memory.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class PieceQueue {
public:
    /// Maker: queues a copy of the piece, waiting for room; false once the taker has stopped.
    bool Put(std::string_view piece);
    /// Maker: no more pieces.
    void Close();
    /// Maker: waits until every queued piece was taken; false when the taker stopped early.
    bool Drained();
    /// Taker: hands the pieces to `take` in order until the maker closes; when `take`
    /// refuses one, stops (the rest are dropped) and answers false.
    bool TakeAll(const std::function<bool(std::string_view)> &take);
    /// Either side: nothing more is passed; the other side stops waiting.
    void Stop();

private:
    static constexpr size_t kPieces = 3;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> pieces_ = std::vector<std::string>(kPieces);  // a ring
    size_t first_ = 0, queued_ = 0;
    bool closed_ = false, stopped_ = false;
};
