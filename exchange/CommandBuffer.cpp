// The command buffer's storage: lines as bytes in one block, handed on to a save's stream a
// piece at a time, found again by line number through a mark every 64 lines.
#include "exchange/CommandBuffer.h"

#include <algorithm>
#include <cstring>

#include "exchange/CommandBytes.h"

namespace {

constexpr size_t kLinesPerMark = 64;
// Pieces in which the bytes are saved: large enough for few calls, small enough that their
// encoded copies stay small.
constexpr size_t kSavePiece = size_t{1} << 20;
// Pieces in which a line is looked for: most lines are short.
constexpr size_t kLookupPiece = 4096;

}  // namespace

CommandBuffer::CommandBuffer() = default;
CommandBuffer::~CommandBuffer() = default;

template <typename LineWriter>
void CommandBuffer::AddLine(size_t bound, LineWriter write) {
    if (static_cast<size_t>(count_) % kLinesPerMark == 0) lineMarks_.push_back(Bytes());
    if (stream_) {
        // One block of the piece's size, filled and emptied again: no growth on the way.
        memory_.ReserveTotal(streamPiece_);
        if (!memory_.empty() && memory_.size() + bound > streamPiece_) HandOn();
    }
    memory_.Commit(write(memory_.Reserve(bound)));
    ++count_;
    if (stream_ && memory_.size() >= streamPiece_) HandOn();
}

void CommandBuffer::Add(std::u16string_view line) {
    AddLine(KeptLineBound(line), [line](char *out) { return WriteKeptLine(line, out); });
}

void CommandBuffer::AddAscii(std::string_view head, std::u16string_view tail) {
    AddLine(head.size() + KeptLineBound(tail), [head, tail](char *out) {
        if (!head.empty()) std::memcpy(out, head.data(), head.size());
        return WriteKeptLine(tail, out + head.size());
    });
}

void CommandBuffer::clear() noexcept {
    AbandonStream();
    memory_.Release();
    std::vector<std::uint64_t>().swap(lineMarks_);
    handedOn_ = 0;
    keptFrom_ = 0;
    count_ = 0;
}

bool CommandBuffer::StreamTo(TextEncoding encoding, const PiecePut &put, size_t piece) {
    AbandonStream();
    auto stream = std::make_unique<KeptBytesEncoder>(encoding, put);
    if (!stream->Start()) return false;
    stream_ = std::move(stream);
    streamPiece_ = std::max<size_t>(piece, 1);
    return true;
}

void CommandBuffer::HandOn() {
    // After a failed put the rest goes nowhere: the save fails, and memory stays bounded.
    if (!streamFailed_ && !stream_->Feed(memory_.View())) streamFailed_ = true;
    handedOn_ += memory_.size();
    keptFrom_ = static_cast<size_t>(count_);
    memory_.Clear();
}

bool CommandBuffer::EndStream() {
    if (!stream_) return false;
    const bool ended = !streamFailed_ && stream_->Feed(memory_.View()) && stream_->Finish();
    AbandonStream();
    return ended;
}

void CommandBuffer::AbandonStream() noexcept {
    stream_.reset();
    streamFailed_ = false;
}

template <typename Take>
bool CommandBuffer::ForEachPiece(std::uint64_t offset, Take take, size_t pieceSize) const {
    if (offset < handedOn_) return false;
    std::string_view rest = memory_.View();
    rest.remove_prefix(static_cast<size_t>(offset - handedOn_));
    while (!rest.empty()) {
        const std::string_view piece = rest.substr(0, pieceSize);
        if (!take(piece)) return true;
        rest.remove_prefix(piece.size());
    }
    return true;
}

std::uint64_t CommandBuffer::LineEnd(std::uint64_t offset) const {
    std::uint64_t end = Bytes();
    std::uint64_t at = offset;
    ForEachPiece(
        offset,
        [&](std::string_view piece) {
            const void *cr = std::memchr(piece.data(), '\r', piece.size());
            if (cr) {
                end = at + static_cast<std::uint64_t>(static_cast<const char *>(cr) - piece.data());
                return false;
            }
            at += piece.size();
            return true;
        },
        kLookupPiece);
    return end;
}

std::u16string CommandBuffer::operator[](size_t i) const {
    if (i >= static_cast<size_t>(count_) || i < keptFrom_) return {};
    // Lines go on to a stream whole: the first kept line starts where the handed-on bytes end.
    std::uint64_t start = lineMarks_[i / kLinesPerMark];
    size_t skip = i % kLinesPerMark;
    if (start < handedOn_) {
        start = handedOn_;
        skip = i - keptFrom_;
    }
    for (; skip > 0; --skip) start = LineEnd(start) + 2;
    const std::uint64_t end = LineEnd(start);
    std::string kept;
    const bool read = ForEachPiece(
        start,
        [&](std::string_view piece) {
            kept.append(piece.substr(0, static_cast<size_t>(end - start) - kept.size()));
            return kept.size() < end - start;
        },
        kLookupPiece);
    return read ? KeptToUtf16(kept) : std::u16string();
}

bool CommandBuffer::Write(TextEncoding encoding, const PiecePut &put) const {
    KeptBytesEncoder encoder(encoding, put);
    if (!encoder.Start()) return false;
    bool fed = true;
    const bool read = ForEachPiece(
        0, [&](std::string_view piece) { return fed = encoder.Feed(piece); }, kSavePiece);
    return read && fed && encoder.Finish();
}

bool operator==(const CommandBuffer &a, const CommandBuffer &b) {
    if (a.count_ != b.count_ || a.Bytes() != b.Bytes()) return false;
    std::string bytesA, bytesB;
    const auto append = [](std::string &to) {
        return [&to](std::string_view piece) {
            to.append(piece);
            return true;
        };
    };
    return a.ForEachPiece(0, append(bytesA), kSavePiece) &&
           b.ForEachPiece(0, append(bytesB), kSavePiece) && bytesA == bytesB;
}
