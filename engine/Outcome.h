// How a run of the tool or its dialog ended, the one way every front end learns it.
#pragma once

#include <string>
#include <string_view>

enum class OutcomeKind {
    Done,            ///< the figure is saved over the exchange file
    CheckFailed,     ///< an OK check failed: nothing was run (a dialog stays open)
    TooFewPoints,    ///< fewer than two measuring points: the exchange file is untouched
    NotSaved,        ///< the exchange file could not be written (and is as it was)
    NoExchangeFile,  ///< the exchange file is missing or unreadable: nothing was run
    OutOfMemory,     ///< memory ran out: the run stopped and neither file was changed
    Cancelled,       ///< the dialog was closed without OK: neither file was changed
};

/// The type of box a dialog shows a message in.
enum class MessageKind {
    Plain,         ///< no icon: the OK checks' messages
    Confirmation,  ///< the question icon, one OK button
    Error,         ///< the error icon: the run could not be done
};

/// What memory running out says in the dialog, and on the console in Japanese (the message
/// table's row); UTF-8, so that the last-resort handler, which may not allocate, can write it
/// as it stands.
inline constexpr std::string_view kOutOfMemoryMessage =
    "メモリが足りないため処理を中止しました。ファイルは変更していません。";

struct Outcome {
    OutcomeKind kind = OutcomeKind::Done;
    std::u16string_view control;  ///< CheckFailed: the control to focus
    std::u16string message;       ///< the message to show; empty when there is none
    MessageKind messageKind = MessageKind::Plain;
};
