// Conversions between numbers and texts, text access and character tests.
#include <gtest/gtest.h>

#include "MyFunc.h"
#include "TestUtil.h"

TEST(StrToFloatSafe, ReadsDotDecimalsAndNothingElse) {
    struct Case {
        std::u16string_view text;
        double expected;
    };
    const Case cases[] = {{u"2.5", 2.5}, {u"1e3", 1000}, {u" 4", 4}, {u".5", 0.5},
                          {u"2,5", 0},   {u"3mm", 0},    {u"4 ", 0}, {u"", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.text));
        EXPECT_EQ(StrToFloatSafe(c.text), c.expected);
    }
}
