// The relay: a ring of batches filled by the painting thread and replayed by the sink's.
// Each side touches only its own batch outside the lock.
#include "render/PrimitiveRelay.h"

namespace {

constexpr size_t kBatchItems = 2048;

// A copy into a kept primitive that reuses its path's and text's buffers.
void Keep(Primitive &to, SpareBoxes &spare, const Primitive &from) {
    to.kind = from.kind, to.role = from.role, to.code = from.code;
    spare.Fit(to);
    to.paint = from.paint;
    to.a = from.a, to.b = from.b, to.r = from.r;
    if (from.kind == Primitive::Path) to.path.Set() = *from.path;
    if (from.kind == Primitive::Text) to.text.Set() = *from.text;
}

}  // namespace

PrimitiveRelay::PrimitiveRelay(PrimitiveSink &sink) : sink_(sink) {
    try {
        thread_ = std::thread([this] { TakeAll(); });
    } catch (...) {
        // No thread: the primitives go to the sink as they come.
    }
}

PrimitiveRelay::~PrimitiveRelay() {
    Stop();
    if (thread_.joinable()) thread_.join();
}

void PrimitiveRelay::BeginLayer(const LayerKey &key) {
    if (!thread_.joinable()) return sink_.BeginLayer(key);
    Item &item = Next();
    item.layer = true, item.key = key;
}

void PrimitiveRelay::Draw(const Primitive &primitive) {
    if (!thread_.joinable()) return sink_.Draw(primitive);
    Item &item = Next();
    item.layer = false;
    Keep(item.primitive, item.spare, primitive);
}

void PrimitiveRelay::Finish() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    if (batches_[filling_].used > 0) ++queued_;
    closed_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return queued_ == 0 || stopped_; });
    if (failure_) std::rethrow_exception(failure_);
}

PrimitiveRelay::Item &PrimitiveRelay::Next() {
    Batch &batch = batches_[filling_];
    if (batch.used == kBatchItems) {
        HandOn();
        return Next();
    }
    if (batch.used == batch.items.size()) batch.items.emplace_back();
    return batch.items[batch.used++];
}

void PrimitiveRelay::HandOn() {
    std::unique_lock lock(mutex_);
    ++queued_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return queued_ < kBatches || stopped_; });
    if (failure_) std::rethrow_exception(failure_);
    filling_ = (filling_ + 1) % kBatches;
    batches_[filling_].used = 0;
}

void PrimitiveRelay::Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

void PrimitiveRelay::TakeAll() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return queued_ > 0 || closed_ || stopped_; });
        if (stopped_ || queued_ == 0) return;
        const Batch &batch = batches_[first_];
        lock.unlock();
        try {
            for (size_t i = 0; i < batch.used; ++i) {
                const Item &item = batch.items[i];
                item.layer ? sink_.BeginLayer(item.key) : sink_.Draw(item.primitive);
            }
        } catch (...) {  // memory ran out in the sink: the painting thread hears of it
            lock.lock();
            failure_ = std::current_exception();
            stopped_ = true;
            changed_.notify_all();
            return;
        }
        lock.lock();
        first_ = (first_ + 1) % kBatches, --queued_;
        changed_.notify_all();
    }
}
