// The program's own messages: every one in both languages with the same blanks to fill, the
// English texts that scripts and the host's users already read, and how the language is
// chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "engine/Messages.h"
#include "platform/Platform.h"

namespace {

// The ids the first test walks; an id left off this list is never checked for having texts in both
// languages or matching blanks.
constexpr MessageId kEveryMessage[] = {
    MessageId::Usage,
    MessageId::OptionDirNeedsFolder,
    MessageId::OptionDumpNeedsFile,
    MessageId::OptionSvgNeedsFile,
    MessageId::OptionLangNeedsLanguage,
    MessageId::OptionUnknown,
    MessageId::OptionsDumpNoDialog,
    MessageId::OptionsSvgDump,
    MessageId::OptionSvgNeedsInput,
    MessageId::CannotRead,
    MessageId::NothingToDraw,
    MessageId::NotWritten,
    MessageId::LeftReadOnly,
    MessageId::ExchangeFileMissing,
    MessageId::ExchangeFileMissingBox,
    MessageId::CannotLoadDialog,
    MessageId::CannotShowDialog,
};

// Each '{' is taken with the two characters after it as one key, so "{0} and {1}" gives {"{0}",
// "{1}"}. A blank used twice counts once, and a brace near the end gives a shorter key.
std::set<std::string> Blanks(std::string_view text) {
    std::set<std::string> blanks;
    // The next search starts one past the brace just found, so each brace is taken exactly once
    // and the loop ends when find returns npos.
    for (std::size_t at = text.find('{'); at != std::string_view::npos;
         at = text.find('{', at + 1)) {
        blanks.insert(std::string(text.substr(at, 3)));
    }
    return blanks;
}

TEST(Messages, EveryMessageHasItsOwnTextInBothLanguagesWithTheSameBlanks) {
    std::set<std::string> english, japanese;
    for (const MessageId id : kEveryMessage) {
        SCOPED_TRACE(static_cast<int>(id));
        const std::string en = MessageConstant(id, Language::English);
        const std::string ja = MessageConstant(id, Language::Japanese);
        EXPECT_FALSE(en.empty());
        // A row left untranslated would make the two texts equal and fail here.
        EXPECT_NE(en, ja);
        // Equal blank sets let the same arguments fill either language's text.
        EXPECT_EQ(Blanks(en), Blanks(ja));
        // A row found for the wrong name would repeat another message.
        EXPECT_TRUE(english.insert(en).second);
        // A Japanese row found for the wrong name would repeat another message's text and fail the
        // insert.
        EXPECT_TRUE(japanese.insert(ja).second);
    }
}

TEST(Messages, BlanksAreFilledInOrderAndTheConsoleLineKeepsItsEnglishForm) {
    struct Case {
        MessageId id;
        Language language;
        // Cases that give fewer arguments leave the rest as empty strings, so CannotShowDialog is
        // passed two empty strings for a text with no blank.
        std::string args[2];
        std::string want;
    } const cases[] = {
        {MessageId::NotWritten,
         Language::English,
         {"/d/JWC_TEMP.TXT"},
         "cumdim: /d/JWC_TEMP.TXT could not be written\n"},
        {MessageId::ExchangeFileMissing,
         Language::English,
         {"/d/JWC_TEMP.TXT"},
         "cumdim: /d/JWC_TEMP.TXT is missing or cannot be read\n"},
        {MessageId::CannotRead, Language::English, {"a.txt"}, "cumdim: cannot read a.txt\n"},
        {MessageId::NothingToDraw,
         Language::English,
         {"a.txt"},
         "cumdim: a.txt holds nothing to draw\n"},
        {MessageId::OptionUnknown, Language::English, {"--x"}, "cumdim: unknown option --x\n"},
        {MessageId::CannotLoadDialog,
         Language::English,
         {"no such file"},
         "cumdim: cannot load the dialog: no such file\n"},
        {MessageId::CannotShowDialog, Language::English, {}, "cumdim: cannot show the dialog\n"},
        {MessageId::NotWritten,
         Language::Japanese,
         {"C:\\外部変形\\JWC_TEMP.TXT"},
         "cumdim: C:\\外部変形\\JWC_TEMP.TXT を書き込めませんでした\n"},
        {MessageId::ExchangeFileMissing,
         Language::Japanese,
         {"/d/JWC_TEMP.TXT"},
         "cumdim: /d/JWC_TEMP.TXT がないか、読み込めません\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.want);
        // ConsoleLine puts "cumdim: " before the filled text and a newline after it, in either
        // language.
        EXPECT_EQ(ConsoleLine(c.id, c.language, {c.args[0], c.args[1]}), c.want);
    }
    // The box text takes two blanks: the file name opens the text and the folder follows "フォルダ：".
    const std::string box = MessageText(MessageId::ExchangeFileMissingBox, Language::Japanese,
                                        {"JWC_TEMP.TXT", "C:\\jww\\"});
    EXPECT_EQ(box.find("JWC_TEMP.TXT がないか"), 0u);
    EXPECT_NE(box.find("フォルダ：C:\\jww\\"), std::string::npos);
    // A brace that is no blank stays as it is.
    EXPECT_EQ(MessageText(MessageId::OptionUnknown, Language::English, {"{x}"}),
              "unknown option {x}");
}

TEST(Messages, UsageInBothLanguagesNamesEveryOption) {
    for (const Language language : {Language::English, Language::Japanese}) {
        const std::string usage = MessageText(MessageId::Usage, language);
        for (const char *option :
             {"--dir DIR", "--no-dialog", "--dump FILE", "--svg OUT", "--lang ja|en", "--help",
              "--version", "CUMDIM_LANG", "JWC_TEMP.TXT"}) {
            EXPECT_NE(usage.find(option), std::string::npos) << option;
        }
        // The usage text ends with a newline, so it can be written out as it is.
        EXPECT_EQ(usage.back(), '\n');
    }
    // The English usage must begin with "Usage: cumdim" and the Japanese one with "使い方: cumdim".
    EXPECT_EQ(MessageText(MessageId::Usage, Language::English).find("Usage: cumdim"), 0u);
    EXPECT_EQ(MessageText(MessageId::Usage, Language::Japanese).find("使い方: cumdim"), 0u);
}

// The option beats the variable, and the variable beats the user's language. "fr" and "JA" are not
// recognised, so the next source decides. The "JA" case ends in English, which shows that the
// match is case-sensitive.
TEST(ChooseLanguage, TheOptionThenTheVariableThenTheUsersLanguage) {
    struct Case {
        const char *option, *variable;
        bool japaneseUser;
        Language want;
    } const cases[] = {
        {"", "", false, Language::English},    {"", "", true, Language::Japanese},
        {"", "en", true, Language::English},   {"", "ja", false, Language::Japanese},
        {"en", "ja", true, Language::English}, {"ja", "en", false, Language::Japanese},
        {"", "fr", true, Language::Japanese},  // an unknown name is passed over
        {"", "JA", false, Language::English},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.option) + "/" + c.variable);
        EXPECT_EQ(ChooseLanguage(c.option, c.variable, c.japaneseUser), c.want);
    }
}

#ifndef _WIN32
// The locale's variables, set for one case and put back afterwards.
class LocaleVariables {
public:
    // Records each variable in kNames order, using nullopt for one that is unset, so the
    // destructor can restore the exact earlier state.
    LocaleVariables() {
        for (const char *name : kNames) {
            const char *value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Puts back every saved value and unsets those that were unset, so later tests see the
    // original environment even when an expectation here fails.
    ~LocaleVariables() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], saved_[i]);
    }
    // nullopt removes the variable; otherwise the value overwrites any existing one, because the
    // overwrite flag is 1.
    static void Set(const char *name, const std::optional<std::string> &value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char *kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::optional<std::string>> saved_;
};

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides. "C" counts as set,
// so LC_MESSAGES=C outranks a Japanese LANG and gives false.
TEST(UserInterfaceIsJapanese, TheFirstSetOfLcAllLcMessagesAndLangDecides) {
    using V = std::optional<std::string>;
    struct Case {
        V lcAll, lcMessages, lang;
        bool want;
    } const cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false},
        {std::nullopt, std::nullopt, "ja_JP.UTF-8", true},
        {std::nullopt, std::nullopt, "ja", true},
        {std::nullopt, std::nullopt, "en_US.UTF-8", false},
        {std::nullopt, "C", "ja_JP.UTF-8", false},
        {std::nullopt, "ja_JP.eucJP", "C", true},
        {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", false},
        {"ja_JP.UTF-8", std::nullopt, "C", true},
        {"", "", "ja_JP.UTF-8", true},  // an empty variable counts as not set
    };
    // Constructed before any case changes the environment, so the variables are restored when the
    // test returns.
    const LocaleVariables keep;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lcAll.value_or("-") + " " + c.lcMessages.value_or("-") + " " +
                     c.lang.value_or("-"));
        // All three variables are set in every case, so nothing left over from the previous case
        // can decide the next one.
        LocaleVariables::Set("LC_ALL", c.lcAll);
        LocaleVariables::Set("LC_MESSAGES", c.lcMessages);
        LocaleVariables::Set("LANG", c.lang);
        EXPECT_EQ(UserInterfaceIsJapanese(), c.want);
    }
}

TEST(EnvironmentValue, ReadsAVariableOrNothing) {
    setenv("CUMDIM_TEST_VALUE", "ja", 1);
    EXPECT_EQ(EnvironmentValue("CUMDIM_TEST_VALUE"), "ja");
    // Once the variable is removed, EnvironmentValue gives an empty string rather than failing.
    unsetenv("CUMDIM_TEST_VALUE");
    EXPECT_EQ(EnvironmentValue("CUMDIM_TEST_VALUE"), "");
}
#else
TEST(EnvironmentValue, ReadsAVariableOrNothing) {
    // The value is set through the wide API with non-ASCII characters, so the check compares
    // EnvironmentValue's narrow result with the narrow literal.
    SetEnvironmentVariableW(L"CUMDIM_TEST_VALUE", L"日本");
    EXPECT_EQ(EnvironmentValue("CUMDIM_TEST_VALUE"), "日本");
    // A null value deletes the variable, and the next check expects an empty string for it.
    SetEnvironmentVariableW(L"CUMDIM_TEST_VALUE", nullptr);
    EXPECT_EQ(EnvironmentValue("CUMDIM_TEST_VALUE"), "");
}
#endif

}  // namespace
