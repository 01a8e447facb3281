// The temporary file's name beside a target and the path forms handed to the system: the
// same rule on both builds, checked here on both (the Windows forms are plain text).
#include <gtest/gtest.h>

#include <string>

#include "platform/SaveNames.h"
#include "support/TestUtil.h"

using savenames::ExtendedLengthPath;
using savenames::IsTemporaryNameOf;
using savenames::TemporaryName;

TEST(SaveNames, TemporaryNameIsHiddenAndKeepsTheNameShort) {
    EXPECT_EQ(TemporaryName<char16_t>(u"JWC_TEMP.TXT", 123), u".JWC_TEMP.TXT.123.tmp");
    EXPECT_EQ(TemporaryName<char16_t>(u"cumdim.dat", 0), u".cumdim.dat.0.tmp");
    EXPECT_EQ(TemporaryName<char>("x", 18446744073709551615u), ".x.18446744073709551615.tmp");
    const std::u16string longName(100, u'a');
    EXPECT_EQ(TemporaryName<char16_t>(longName, 7), u"." + longName.substr(0, 64) + u".7.tmp");
}

TEST(SaveNames, OnlyTheSavesOwnNamesCountAsItsTemporaries) {
    struct Case {
        const char16_t *entry;
        bool ours;
    };
    const Case cases[] = {
        {u".JWC_TEMP.TXT.123.tmp", true},
        {u".JWC_TEMP.TXT.0.tmp", true},
        {u".JWC_TEMP.TXT.18446744073709551615.tmp", true},
        {u".JWC_TEMP.TXT..tmp", false},     // no number
        {u".JWC_TEMP.TXT.12a.tmp", false},  // not a number
        {u".JWC_TEMP.TXT.-12.tmp", false},
        {u".JWC_TEMP.TXT.123456789012345678901.tmp", false},  // longer than any number
        {u".JWC_TEMP.TXT.123.tmp.bak", false},
        {u".JWC_TEMP.TXT.123.TMP", false},
        {u"JWC_TEMP.TXT.123.tmp", false},   // not hidden
        {u".jwc_temp.txt.123.tmp", false},  // another file's
        {u".cumdim.dat.123.tmp", false},
        {u".JWC_TEMP.TXT", false},
        {u"JWC_TEMP.TXT", false},
        {u"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.entry));
        EXPECT_EQ(IsTemporaryNameOf<char16_t>(c.entry, u"JWC_TEMP.TXT"), c.ours);
    }
    // A long name is matched as the save shortens it.
    const std::u16string longName(100, u'a');
    EXPECT_TRUE(IsTemporaryNameOf<char16_t>(TemporaryName<char16_t>(longName, 5), longName));
}

TEST(SaveNames, LongWindowsPathsTakeTheExtendedForm) {
    // 233 characters and a temporary name beside them still fit the plain calls' 259.
    const std::u16string fits = u"C:\\" + std::u16string(230, u'a');
    const std::u16string longer = fits + u"b";
    const std::u16string deep = u"C:\\jww\\" + std::u16string(300, u'x') + u"\\JWC_TEMP.TXT";
    struct Case {
        const char *name;
        std::u16string full;
        std::u16string expected;
    };
    const Case cases[] = {
        {"short drive path", u"C:\\jww\\JWC_TEMP.TXT", u"C:\\jww\\JWC_TEMP.TXT"},
        {"at the limit", fits, fits},
        {"one past the limit", longer, u"\\\\?\\" + longer},
        {"deep drive path", deep, u"\\\\?\\" + deep},
        {"forward slashes become the system's", u"d:/" + std::u16string(240, u'x') + u"/f",
         u"\\\\?\\d:\\" + std::u16string(240, u'x') + u"\\f"},
        {"network path", u"\\\\server\\share\\" + std::u16string(240, u'x'),
         u"\\\\?\\UNC\\server\\share\\" + std::u16string(240, u'x')},
        {"already extended", u"\\\\?\\" + deep, u"\\\\?\\" + deep},
        {"device path", u"\\\\.\\" + deep.substr(3), u"\\\\.\\" + deep.substr(3)},
        {"not a full path", std::u16string(300, u'x'), std::u16string(300, u'x')},
        {"drive without a separator", u"C:" + std::u16string(300, u'x'),
         u"C:" + std::u16string(300, u'x')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(U8(ExtendedLengthPath<char16_t>(c.full)), U8(c.expected));
    }
}
