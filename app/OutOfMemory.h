// The last word when memory runs out where no caller can be told: inside a routine that
// may not throw, or past every handler.
#pragma once

#include "engine/Messages.h"

/// Makes the program end with a message on standard error and exit code 4 (kHeadlessNotRun),
/// instead of an abort, when an allocation failure ends it. Files being saved keep their old
/// content: every save replaces its file by a rename, which has not happened yet. The message
/// is the message table's, in `language`.
void EndQuietlyWhenMemoryRunsOut(Language language) noexcept;
