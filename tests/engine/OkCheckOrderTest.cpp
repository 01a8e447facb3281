// The order of the OK checks: when two fields are wrong, the earlier check's message is the
// one the user sees and its control takes the focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/OkChecks.h"
#include "support/TestUtil.h"

namespace {

struct Step {
    const char *control;
    const char *message;
    std::function<void(DialogState &)> breakIt;  // makes this check, and only it, fail
};

// The thirteen checks in the order the user meets them, written out by hand.
const Step kSteps[] = {
    {"ComboBox1", "起点側の端点を指定して下さい", [](DialogState &s) { s.ComboBox1 = kNoItem; }},
    {"ComboBox2", "終点側の端点・矢印を指定して下さい",
     [](DialogState &s) { s.ComboBox2 = kNoItem; }},
    {"Edit1", "端点（点マーカ）の倍率を指定して下さい", [](DialogState &s) { s.Edit1 = u"0"; }},
    {"Edit7", "矢印の長さを入力して下さい", [](DialogState &s) { s.Edit7 = u"1000.5"; }},
    {"Edit8", "矢印の角度を入力して下さい", [](DialogState &s) { s.Edit8 = u"180"; }},
    {"ComboBox3", "寸法値の文字種類を指定して下さい",
     [](DialogState &s) { s.ComboBox3 = kNoItem; }},
    {"ComboBox4", "寸法値の精度を指定して下さい", [](DialogState &s) { s.ComboBox4 = kNoItem; }},
    {"ComboBox5", "寸法値の丸め方法を指定して下さい",
     [](DialogState &s) { s.ComboBox5 = kNoItem; }},
    {"RadioGroup1", "寸法値の小数点以下０表示を無しか有りか指定して下さい",
     [](DialogState &s) { s.RadioGroup1 = -1; }},
    {"RadioGroup2", "寸法値の単位をmmかｍか指定して下さい",
     [](DialogState &s) { s.RadioGroup2 = 2; }},
    {"Edit5", "計測点と寸法補助線の距離　を入力して下さい",
     [](DialogState &s) { s.Edit5 = u"-1"; }},
    {"Edit6", "寸法補助線のはみ出し距離　を入力して下さい",
     [](DialogState &s) { s.Edit6 = u"-2"; }},
    {"Edit9", "起点の直径　を入力して下さい", [](DialogState &s) { s.Edit9 = u"-3"; }},
};

DialogState Valid() {
    DialogState s;
    s.ComboBox3 = 0;
    return s;
}

void ExpectFailure(const DialogState &s, const Step &step) {
    const auto failure = CheckOk(s);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(U8(failure->control), step.control);
    EXPECT_EQ(U8(failure->message), step.message);
}

}  // namespace

TEST(OkCheckOrder, EachCheckFailsAloneWithItsMessage) {
    ASSERT_FALSE(CheckOk(Valid()).has_value());
    for (const Step &step : kSteps) {
        SCOPED_TRACE(step.control);
        DialogState s = Valid();
        step.breakIt(s);
        ExpectFailure(s, step);
    }
}

TEST(OkCheckOrder, OfTwoNeighboursTheEarlierWins) {
    for (size_t i = 0; i + 1 < std::size(kSteps); ++i) {
        SCOPED_TRACE(std::string(kSteps[i].control) + " before " + kSteps[i + 1].control);
        DialogState s = Valid();
        kSteps[i + 1].breakIt(s);
        kSteps[i].breakIt(s);
        ExpectFailure(s, kSteps[i]);
    }
}

TEST(OkCheckOrder, MendingTheFieldsOneByOneWalksThroughEveryMessage) {
    // All fields wrong, then the first k mended: check k is the first to fail.
    for (size_t k = 0; k < std::size(kSteps); ++k) {
        SCOPED_TRACE(kSteps[k].control);
        DialogState s = Valid();
        for (size_t later = k; later < std::size(kSteps); ++later) kSteps[later].breakIt(s);
        ExpectFailure(s, kSteps[k]);
    }
}
