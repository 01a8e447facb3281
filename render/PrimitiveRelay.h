// Primitives handed to a sink on a second thread, a batch at a time, so that reading and
// painting the next entities overlaps what the sink does with these (printing a document).
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "render/PictureModel.h"

class PrimitiveRelay : public PrimitiveSink {
public:
    /// `sink` receives the layers and primitives in their order, on the relay's thread (on
    /// the caller's when no thread can be started); it must outlive the relay.
    explicit PrimitiveRelay(PrimitiveSink &sink);
    /// Ends the thread; what was not handed on by Finish is dropped.
    ~PrimitiveRelay() override;
    PrimitiveRelay(const PrimitiveRelay &) = delete;
    PrimitiveRelay &operator=(const PrimitiveRelay &) = delete;

    void BeginLayer(const LayerKey &key) override;
    void Draw(const Primitive &primitive) override;
    /// Waits until everything is handed on; throws what the sink threw (std::bad_alloc).
    void Finish();

private:
    struct Item {
        bool layer = false;
        LayerKey key;
        Primitive primitive;
        SpareBoxes spare;
    };
    struct Batch {
        std::vector<Item> items;  // kept from use to use, so that their buffers are reused
        size_t used = 0;
    };
    static constexpr size_t kBatches = 3;

    PrimitiveSink &sink_;
    std::vector<Batch> batches_ = std::vector<Batch>(kBatches);  // a ring
    size_t filling_ = 0;  // the painting thread's batch
    size_t first_ = 0, queued_ = 0;
    bool closed_ = false, stopped_ = false;
    std::exception_ptr failure_;  // what the sink threw
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;

    Item &Next();
    void HandOn();
    void Stop();
    void TakeAll();
};
