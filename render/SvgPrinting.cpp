// The ring: the painting thread fills one batch; the handed-over ones follow it, printed
// in any order and joined in turn. Each thread touches its own batch outside the lock.
#include "render/SvgPrinting.h"

namespace {

constexpr size_t kBatchItems = 4096;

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

SvgPrinting::SvgPrinting(SvgWriter &writer) : writer_(writer) {
    try {
        for (int k = 0; k < kThreads; ++k) threads_.emplace_back([this] { PrintBatches(); });
    } catch (...) {
        // Fewer threads: those started do the printing; with none, the writer does it.
    }
}

SvgPrinting::~SvgPrinting() {
    Stop();
    for (std::thread &thread : threads_) thread.join();
}

void SvgPrinting::BeginLayer(const LayerKey &key) {
    if (threads_.empty()) return writer_.BeginLayer(key);
    Item &item = Next();
    item.layer = true;
    item.layerChange.clear();
    writer_.LayerChange(key, item.layerChange);  // in the painting's order
}

void SvgPrinting::Draw(const Primitive &primitive) {
    if (threads_.empty()) return writer_.Draw(primitive);
    Item &item = Next();
    item.layer = false;
    Keep(item.primitive, item.spare, primitive);
}

void SvgPrinting::Finish() {
    if (threads_.empty()) return;
    HandOn(/*last=*/true);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_ == 0 || stopped_; });
    if (failure_) std::rethrow_exception(failure_);
}

SvgPrinting::Item &SvgPrinting::Next() {
    Batch &batch = batches_[filling_];
    if (batch.used == kBatchItems) {
        HandOn(/*last=*/false);
        return Next();
    }
    if (batch.used == batch.items.size()) batch.items.emplace_back();
    return batch.items[batch.used++];
}

void SvgPrinting::HandOn(bool last) {
    std::unique_lock lock(mutex_);
    if (batches_[filling_].used > 0) ++queued_, ++unclaimed_;
    closed_ = last;
    changed_.notify_all();
    if (last) return;
    changed_.wait(lock, [this] { return queued_ < kBatches || stopped_; });
    if (failure_) std::rethrow_exception(failure_);
    filling_ = (filling_ + 1) % kBatches;
    batches_[filling_].used = 0;
}

void SvgPrinting::Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

void SvgPrinting::PrintBatches() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return unclaimed_ > 0 || closed_ || stopped_; });
        if (stopped_ || unclaimed_ == 0) return;
        const size_t mine = (first_ + queued_ - unclaimed_) % kBatches;
        --unclaimed_;
        Batch &batch = batches_[mine];
        lock.unlock();
        try {
            batch.printed.clear();
            for (size_t i = 0; i < batch.used; ++i) {
                const Item &item = batch.items[i];
                if (item.layer)
                    batch.printed += item.layerChange;
                else
                    writer_.Print(item.primitive, batch.printed);
            }
            lock.lock();
            changed_.wait(lock, [&] { return first_ == mine || stopped_; });
            if (stopped_) return;
            lock.unlock();
            writer_.Append(batch.printed);  // the batches before it have joined
            lock.lock();
        } catch (...) {  // memory ran out: the painting thread hears of it
            if (!lock.owns_lock()) lock.lock();
            if (!failure_) failure_ = std::current_exception();
            stopped_ = true;
            changed_.notify_all();
            return;
        }
        first_ = (first_ + 1) % kBatches, --queued_;
        changed_.notify_all();
    }
}
