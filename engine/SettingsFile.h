// The settings file: the dialog's values and window position, one per line, kept beside
// the executable between runs.
#pragma once

#include <string>

#include "engine/DialogControls.h"
#include "engine/DialogState.h"
#include "platform/Platform.h"

/// The settings file has exactly this many lines: the window position, then one line per
/// value control in the order of the rows.
inline constexpr int kDatLines = 2 + kValueControls;

/// Applies the settings file at path, read through `read`, over state (the default window
/// position first). A short file stops at its first missing line; the values after it keep
/// what they hold.
void OpenDatFile(const std::u16string &path, DialogState &state,
                 const FileReader &read = ReadExistingFile);
/// Writes the 28 lines of the settings file; on failure the old file stays as it was and
/// nothing is reported.
void SaveDatFile(const std::u16string &path, const DialogState &state,
                 const TextFileSaver &save = SaveFilePieces);
