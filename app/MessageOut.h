// Where the program's own messages go, and in which language.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string_view>

#include "engine/Messages.h"

struct MessageOut {
    /// A plain stream takes the messages in English (the tests' and tools' default).
    MessageOut(std::ostream &to, Language in = Language::English) : stream(to), language(in) {}

    /// Writes the message as one console line, the program's name before it.
    void Line(MessageId id, std::initializer_list<std::string_view> args = {}) const {
        stream << ConsoleLine(id, language, args);
    }

    std::ostream &stream;
    Language language;
};
