// Builds the preview's figure on a thread of its own, so that the dialog keeps answering
// whatever the selection's size. A newer request gives an older build up.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/DialogFlow.h"

class PreviewWorker {
public:
    /// A finished build: what OK would do for the request's values, and on Done the bytes
    /// the run would save.
    struct Result {
        std::uint64_t request = 0;
        Outcome outcome;
        std::string content;
    };

    /// `done` is called on the worker's thread for every build that no newer request gave
    /// up; the flow must outlive the worker.
    PreviewWorker(DialogFlow &flow, std::function<void(Result)> done);
    /// Gives up the build under way and waits for the thread.
    ~PreviewWorker();
    PreviewWorker(const PreviewWorker &) = delete;
    PreviewWorker &operator=(const PreviewWorker &) = delete;

    /// Asks for a build with these values; returns the request's number (counting from 1).
    std::uint64_t Request(const DialogState &state);

private:
    DialogFlow &flow_;
    std::function<void(Result)> done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<DialogState> pending_;
    std::atomic<std::uint64_t> latest_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;  // last: it starts once the members above exist

    void Loop();
    bool Stale(std::uint64_t request) const { return stopping_ || latest_ != request; }
};
