// A picture's document printed on two threads: the painting thread gathers the primitives
// in batches, whichever printing thread is free prints the next batch, and the printed
// batches join the document in their order.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/PictureModel.h"
#include "render/SvgPicture.h"

class SvgPrinting : public PrimitiveSink {
public:
    /// `writer` gets the printed batches in order; it must outlive this. Without threads,
    /// the primitives go to the writer as they come.
    explicit SvgPrinting(SvgWriter &writer);
    /// Ends the threads; what was not handed on by Finish is dropped.
    ~SvgPrinting() override;
    SvgPrinting(const SvgPrinting &) = delete;
    SvgPrinting &operator=(const SvgPrinting &) = delete;

    void BeginLayer(const LayerKey &key) override;
    void Draw(const Primitive &primitive) override;
    /// Waits until every batch has joined the document; throws what a printing thread
    /// threw (std::bad_alloc).
    void Finish();

private:
    struct Item {
        bool layer = false;
        std::string layerChange;  // a layer item: what the writer prints for it
        Primitive primitive;
        SpareBoxes spare;
    };
    struct Batch {
        std::vector<Item> items;  // kept from use to use, so that their buffers are reused
        size_t used = 0;
        std::string printed;
    };
    static constexpr size_t kBatches = 4;
    static constexpr int kThreads = 2;

    SvgWriter &writer_;
    std::vector<Batch> batches_ = std::vector<Batch>(kBatches);  // a ring
    size_t filling_ = 0;                                         // the painting thread's batch
    size_t first_ = 0, queued_ = 0;  // the batches handed over, the first not yet joined
    size_t unclaimed_ = 0;           // ... of which the last ones no thread prints yet
    bool closed_ = false, stopped_ = false;
    std::exception_ptr failure_;  // what a printing thread threw
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;

    Item &Next();
    void HandOn(bool last);
    void Stop();
    void PrintBatches();
};
