// The command buffer's storage: lines as bytes in one block, moved to a scratch file past
// a size, found again by line number through a mark every 64 lines.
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

template <typename LineWriter>
void CommandBuffer::AddLine(size_t bound, LineWriter write) {
    if (static_cast<size_t>(count_) % kLinesPerMark == 0) lineMarks_.push_back(Bytes());
    const bool spills = !spillPath_.empty() && !spillFailed_;
    if (spills) {
        // One block of the limit's size, filled and emptied again: no growth on the way.
        memory_.ReserveTotal(memoryLimit_);
        if (!memory_.empty() && memory_.size() + bound > memoryLimit_) Spill();
    }
    memory_.Commit(write(memory_.Reserve(bound)));
    ++count_;
    if (spills && memory_.size() >= memoryLimit_) Spill();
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
    memory_.Release();
    std::vector<std::uint64_t>().swap(lineMarks_);
    scratch_.Close();
    spilled_ = 0;
    spillFailed_ = false;
    count_ = 0;
}

void CommandBuffer::SpillBeside(const std::u16string &path, size_t memoryLimit) {
    spillPath_ = path;
    memoryLimit_ = std::max<size_t>(memoryLimit, 1);
    spillFailed_ = false;
}

void CommandBuffer::Spill() {
    if (!scratch_.IsOpen() && !scratch_.Open(spillPath_)) {
        spillFailed_ = true;
        return;
    }
    // A write that fails part way leaves bytes past spilled_, which nothing reads.
    if (!scratch_.WriteAt(spilled_, memory_.View())) {
        spillFailed_ = true;
        return;
    }
    spilled_ += memory_.size();
    memory_.Clear();
}

template <typename Take>
bool CommandBuffer::ForEachPiece(std::uint64_t offset, Take take, size_t pieceSize) const {
    if (offset < spilled_) {
        std::string piece;
        while (offset < spilled_) {
            piece.resize(
                static_cast<size_t>(std::min<std::uint64_t>(pieceSize, spilled_ - offset)));
            if (!scratch_.ReadAt(offset, piece.data(), piece.size())) return false;
            if (!take(std::string_view(piece))) return true;
            offset += piece.size();
        }
    }
    std::string_view rest = memory_.View();
    rest.remove_prefix(static_cast<size_t>(offset - spilled_));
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
    if (i >= static_cast<size_t>(count_)) return {};
    std::uint64_t start = lineMarks_[i / kLinesPerMark];
    for (size_t skip = i % kLinesPerMark; skip > 0; --skip) start = LineEnd(start) + 2;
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
