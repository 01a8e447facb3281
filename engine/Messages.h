// The program's own messages (console lines, usage, the boxes that are not the dialog's
// design), each in English and Japanese, from one table.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

enum class Language { English, Japanese };

/// One message of the table. A new message is a new name here and its row in Messages.cpp.
enum class MessageId {
    Usage,
    OptionDirNeedsFolder,
    OptionDumpNeedsFile,
    OptionSvgNeedsFile,
    OptionLangNeedsLanguage,
    OptionUnknown,  ///< {1}: the option
    OptionsDumpNoDialog,
    OptionsSvgDump,
    OptionSvgNeedsInput,
    CannotRead,              ///< {1}: the file
    NothingToDraw,           ///< {1}: the file
    NotWritten,              ///< {1}: the file
    LeftReadOnly,            ///< {1}: the exchange file, read-only and so not replaced
    ExchangeFileMissing,     ///< {1}: the exchange file's path
    ExchangeFileMissingBox,  ///< {1}: the exchange file's name, {2}: its folder
    CannotLoadDialog,        ///< {1}: the system's reason
    CannotShowDialog,
    OutOfMemory,  ///< the run stopped; neither file changed
};

/// The message's text in `language`, UTF-8, with "{1}", "{2}" … replaced by `args` in order.
std::string MessageText(MessageId id, Language language,
                        std::initializer_list<std::string_view> args = {});
/// The same as a console line: the program's name before it, a line break after it.
std::string ConsoleLine(MessageId id, Language language,
                        std::initializer_list<std::string_view> args = {});
/// The row's text without replacements, for where nothing may be allocated: a NUL-ended
/// constant.
const char *MessageConstant(MessageId id, Language language) noexcept;

/// The messages' language: `option` (the command line's choice) or else `environment`
/// when either is "ja" or "en"; otherwise Japanese exactly when the user's interface
/// language is.
Language ChooseLanguage(std::string_view option, std::string_view environment,
                        bool interfaceIsJapanese) noexcept;
/// Whether `text` names a language ChooseLanguage takes ("ja" or "en").
bool IsLanguageName(std::string_view text) noexcept;

/// The environment variable that forces the messages' language.
inline constexpr char kLanguageVariable[] = "CUMDIM_LANG";
