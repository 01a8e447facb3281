// The preview's thread: waits for values, builds the newest, reports it unless outdated.
#include "engine/PreviewWorker.h"

#include "helpers/ExtendedPrecision.h"

PreviewWorker::PreviewWorker(DialogFlow &flow, std::function<void(Result)> done)
    : flow_(flow), done_(std::move(done)), thread_([this] { Loop(); }) {}

PreviewWorker::~PreviewWorker() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t PreviewWorker::Request(const DialogState &state) {
    std::uint64_t request = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pending_ = state;
        request = ++latest_;
    }
    wake_.notify_one();
    return request;
}

void PreviewWorker::Loop() {
    // A new thread starts with the system's precision (53 bits on Windows): the figure is
    // the run's only with the engine's.
    const ExtendedPrecisionScope precision;
    for (;;) {
        DialogState state;
        std::uint64_t request = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
            if (stopping_) return;
            state = std::move(*pending_);
            pending_.reset();
            request = latest_;
        }
        Result result;
        result.request = request;
        result.outcome = flow_.Preview(state, [&](std::string_view piece) {
            if (Stale(request)) return false;  // a newer request: give this build up
            result.content += piece;
            return true;
        });
        if (!Stale(request)) done_(std::move(result));
    }
}
