// Shared pieces of the fuzz targets: a private scratch folder for the files that the
// product reads and writes, whole-file access, and the stop for a broken property.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "exchange/BlockSizes.h"
#include "platform/Platform.h"

/// This process's own scratch folder, with a trailing '/': on a memory file system where
/// one exists (saving syncs the file, which a disk would make slow), removed at exit.
const std::string &ScratchFolder();

/// Replaces the file's content; false when it cannot be written.
bool WriteWholeFile(const std::string &path, std::string_view bytes);
/// The whole content of a file; empty, with *ok false, when it cannot be read.
std::string ReadWholeFile(const std::string &path, bool *ok = nullptr);

/// A save that keeps the content in `bytes` instead of writing a file: the product's own
/// writer runs, but no temporary file, flush or rename is made for each input.
TextFileSaver SaveIntoMemory(std::string &bytes);

/// Small blocks for the stores, the output and the gathering: an input of a few kilobytes
/// crosses many of their ends, and a run takes a few kilobytes of memory instead of
/// megabytes, which the sanitizer would fill and poison on every input.
constexpr BlockSizes kFuzzBlocks{
    .records = 16, .streamPiece = 4096, .pieceEntities = 64, .gatheredPoints = 64};

/// Hands `bytes` to `take` as a file read would, in two pieces cut in the middle, so that a
/// line, a character or the byte-order mark may fall across pieces as in a large file.
bool HandInPieces(std::string_view bytes, const std::function<void(std::string_view)> &take);

/// Reports a broken property on stderr and aborts, which the fuzzer records as a crash
/// together with the input that caused it.
[[noreturn]] void PropertyFailed(std::string_view what);
