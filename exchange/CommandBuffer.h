// The command buffer's storage: the lines for the host, in sending order, as the bytes they
// will be saved as (one block of memory, no object per line). Past a size the bytes move to a
// scratch file beside the exchange file, so a figure of any size takes a bounded amount of
// memory; nothing of it is visible to the host before the save renames the finished file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ByteBlock.h"
#include "platform/Platform.h"

class CommandBuffer {
public:
    /// Memory the lines may take before they move to the scratch file.
    static constexpr size_t kDefaultMemoryLimit = size_t{256} << 20;

    CommandBuffer() = default;
    CommandBuffer(const CommandBuffer &) = delete;
    CommandBuffer &operator=(const CommandBuffer &) = delete;

    /// Appends a line; control characters in it become spaces.
    void Add(std::u16string_view line);
    /// Appends the line `head` + `tail` where head is printable ASCII (a keyword and
    /// numbers), kept as it is; control characters in tail become spaces.
    void AddAscii(std::string_view head, std::u16string_view tail = {});
    /// Discards every line and the scratch file, and gives back the memory.
    void clear() noexcept;
    /// From now on, lines beyond `memoryLimit` bytes go to a scratch file in the folder of
    /// `path`. Where that file cannot be made or written, the lines stay in memory.
    void SpillBeside(const std::u16string &path, size_t memoryLimit = kDefaultMemoryLimit);

    /// Number of lines.
    int Count() const noexcept { return count_; }
    /// Storage length in lines: the count rounded up to a whole block of 1000, 0 when empty.
    size_t size() const noexcept { return (static_cast<size_t>(count_) + 999) / 1000 * 1000; }
    /// Line i as sent (control characters as spaces); empty beyond the last line or when the
    /// scratch file cannot be read.
    std::u16string operator[](size_t i) const;
    /// Bytes of the lines (UTF-8, CR LF after each) and how many of them are in the scratch file.
    std::uint64_t Bytes() const noexcept { return spilled_ + memory_.size(); }
    std::uint64_t SpilledBytes() const noexcept { return spilled_; }

    /// Hands the file content of all lines in `encoding` to `put` (byte-order mark first for
    /// Utf8; CR LF after every line). False when `put` fails or the scratch file cannot be read.
    bool Write(TextEncoding encoding, const PiecePut &put) const;

    /// Same lines in the same order (for tests and comparisons).
    friend bool operator==(const CommandBuffer &a, const CommandBuffer &b);

private:
    /// Appends one line of at most `bound` bytes, which `write` puts at the pointer it is
    /// given, returning their end.
    template <typename LineWriter>
    void AddLine(size_t bound, LineWriter write);
    /// Moves the lines in memory to the scratch file; on failure they stay, and so do
    /// all later ones.
    void Spill();
    /// Hands the kept bytes from `offset` on to `take` in pieces of at most `pieceSize`,
    /// until `take` returns false; false only when the scratch file cannot be read.
    template <typename Take>
    bool ForEachPiece(std::uint64_t offset, Take take, size_t pieceSize) const;
    /// Offset of the CR that ends the line starting at `offset`.
    std::uint64_t LineEnd(std::uint64_t offset) const;

    ByteBlock memory_;           // the lines after the spilled ones
    std::uint64_t spilled_ = 0;  // bytes in the scratch file, which hold the first lines
    ScratchFile scratch_;
    std::u16string spillPath_;  // beside which the scratch file goes; empty: none
    size_t memoryLimit_ = kDefaultMemoryLimit;
    bool spillFailed_ = false;
    int count_ = 0;
    // Offset of every 64th line's start: a line is found by skipping at most 63 lines.
    std::vector<std::uint64_t> lineMarks_;
};
