// The settings file: the dialog's values and window position, one per line, kept beside
// the executable between runs.
#pragma once

#include <string>

#include "engine/DialogState.h"
#include "platform/Platform.h"

/// The settings file has exactly this many lines.
inline constexpr int kDatLines = 28;

/// Applies the settings file at path over state (window position 50, 50 first). A short
/// file stops at its first missing line; the values after it keep what they hold.
void OpenDatFile(const std::u16string &path, DialogState &state);
/// Writes the 28 lines of the settings file; on failure the old file stays as it was and
/// nothing is reported.
void SaveDatFile(const std::u16string &path, const DialogState &state,
                 const TextFileSaver &save = SaveFilePieces);
