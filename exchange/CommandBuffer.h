// The command buffer's storage: the lines for the host, in sending order, as the bytes they
// will be saved as (one block of memory, no object per line). While a save streams them, the
// lines go on to the file being written a piece at a time, so a figure of any size takes a
// bounded amount of memory; nothing of it is visible to the host before the save renames the
// finished file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ByteBlock.h"
#include "platform/Platform.h"

class KeptBytesEncoder;

class CommandBuffer {
public:
    /// Bytes of lines gathered before a stream hands them on.
    static constexpr size_t kStreamPiece = size_t{1} << 20;

    CommandBuffer();
    ~CommandBuffer();
    CommandBuffer(const CommandBuffer &) = delete;
    CommandBuffer &operator=(const CommandBuffer &) = delete;

    /// Appends a line; control characters in it become spaces.
    void Add(std::u16string_view line);
    /// Appends the line `head` + `tail` where head is printable ASCII (a keyword and
    /// numbers), kept as it is; control characters in tail become spaces.
    void AddAscii(std::string_view head, std::u16string_view tail = {});
    /// Discards every line, ends any stream and gives back the memory.
    void clear() noexcept;

    /// From now on the lines go on to `put` as file content in `encoding` (its byte-order
    /// mark first), the lines already added first, in pieces of about `piece` bytes, each
    /// as it fills; lines handed on are no longer kept. `put` must outlive the stream. False
    /// when `put` fails.
    bool StreamTo(TextEncoding encoding, const PiecePut &put, size_t piece = kStreamPiece);
    /// Hands on the lines not handed on yet, which stay kept, and ends the stream. False
    /// when any `put` of the stream failed.
    bool EndStream();
    /// Ends the stream without handing on anything more: the save was given up.
    void AbandonStream() noexcept;

    /// Number of lines.
    int Count() const noexcept { return count_; }
    /// Storage length in lines: the count rounded up to a whole block of 1000, 0 when empty.
    size_t size() const noexcept { return (static_cast<size_t>(count_) + 999) / 1000 * 1000; }
    /// Line i as sent (control characters as spaces); empty beyond the last line and for a
    /// line a stream has handed on.
    std::u16string operator[](size_t i) const;
    /// Bytes of the lines (UTF-8, CR LF after each), and how many of them a stream has handed
    /// on: those are no longer kept.
    std::uint64_t Bytes() const noexcept { return handedOn_ + memory_.size(); }
    std::uint64_t HandedOnBytes() const noexcept { return handedOn_; }

    /// Hands the file content of all lines in `encoding` to `put` (byte-order mark first for
    /// Utf8; CR LF after every line). False when `put` fails or lines were handed on.
    bool Write(TextEncoding encoding, const PiecePut &put) const;

    /// Same lines in the same order (for tests and comparisons).
    friend bool operator==(const CommandBuffer &a, const CommandBuffer &b);

private:
    /// Appends one line of at most `bound` bytes, which `write` puts at the pointer it is
    /// given, returning their end.
    template <typename LineWriter>
    void AddLine(size_t bound, LineWriter write);
    /// Hands the lines in memory on to the stream and forgets them.
    void HandOn();
    /// Hands the kept bytes from `offset` on to `take` in pieces of at most `pieceSize`,
    /// until `take` returns false; false when bytes from `offset` on were handed on.
    template <typename Take>
    bool ForEachPiece(std::uint64_t offset, Take take, size_t pieceSize) const;
    /// Offset of the CR that ends the line starting at `offset`.
    std::uint64_t LineEnd(std::uint64_t offset) const;

    ByteBlock memory_;                          // the lines after those handed on
    std::uint64_t handedOn_ = 0;                // bytes of the first lines, handed on to a stream
    size_t keptFrom_ = 0;                       // the first line still kept
    std::unique_ptr<KeptBytesEncoder> stream_;  // while a save streams the lines
    size_t streamPiece_ = kStreamPiece;
    bool streamFailed_ = false;
    int count_ = 0;
    // Offset of every 64th line's start: a line is found by skipping at most 63 lines.
    std::vector<std::uint64_t> lineMarks_;
};
