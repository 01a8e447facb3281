/*
 * Text written to std::cout and std::cerr collects in a string per stream and leaves only on a
 * flush. sync then hands the complete UTF-8 characters to WriteStandardText and keeps an
 * unfinished trailing sequence for the next flush. StandardStreams swaps both streams' buffers
 * when constructed; on destruction it flushes them and restores the old buffers. Any bytes still
 * pending are written when the buffers themselves are destroyed.
 */
#include "app/StandardStreams.h"

#include <iostream>

namespace {

// Length of the end of `text` that is an unfinished UTF-8 sequence (0 when it ends whole).
size_t UnfinishedTail(const std::string &text) {
    size_t back = 0;
    while (back < text.size() && back < 4) {
        const auto byte = static_cast<unsigned char>(text[text.size() - 1 - back]);
        ++back;
        if ((byte & 0xC0) != 0x80) {  // the lead byte (or ASCII)
            const size_t need = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            // A trail ending E3 81 reaches its lead at back 2, needs 3, and returns 2. A whole E3
            // 81 82 returns 0.
            return need > back ? back : 0;
        }
    }
    return 0;
}

}  // namespace

StandardTextBuffer::~StandardTextBuffer() {
    if (!pending_.empty()) WriteStandardText(stream_, pending_);
}

StandardTextBuffer::int_type StandardTextBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_.push_back(traits_type::to_char_type(c));
    return c;
}

std::streamsize StandardTextBuffer::xsputn(const char *s, std::streamsize n) {
    pending_.append(s, static_cast<size_t>(n));
    return n;
}

int StandardTextBuffer::sync() {
    const size_t keep = UnfinishedTail(pending_);
    const bool ok =
        WriteStandardText(stream_, std::string_view(pending_).substr(0, pending_.size() - keep));
    // The held-back tail is kept even when the write fails.
    pending_.erase(0, pending_.size() - keep);
    return ok ? 0 : -1;
}

StandardStreams::StandardStreams()
    : oldOut_(std::cout.rdbuf(&out_)), oldErr_(std::cerr.rdbuf(&err_)) {}

StandardStreams::~StandardStreams() {
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(oldOut_);
    std::cerr.rdbuf(oldErr_);
}
