// The OK checks: every list needs a chosen item, every number its range.
#include "engine/OkChecks.h"

#include "helpers/ExtendedPrecision.h"
#include "helpers/MyFunc.h"

namespace {

// A check passes when its value is acceptable; lists by their item count, numbers by range.
struct Check {
    std::u16string_view control;
    std::u16string_view message;
    bool (*passes)(double value);  ///< numbers only; nullptr for a list or radio group
};

// clang-format off
constexpr Check kChecks[] = {
    {u"ComboBox1", u"起点側の端点を指定して下さい"},
    {u"ComboBox2", u"終点側の端点・矢印を指定して下さい"},
    {u"Edit1", u"端点（点マーカ）の倍率を指定して下さい", [](double v) { return v > 0; }},
    {u"Edit7", u"矢印の長さを入力して下さい", [](double v) { return v > 0 && v <= 1000; }},
    {u"Edit8", u"矢印の角度を入力して下さい", [](double v) { return v > 0 && v < 180; }},
    {u"ComboBox3", u"寸法値の文字種類を指定して下さい"},
    {u"ComboBox4", u"寸法値の精度を指定して下さい"},
    {u"ComboBox5", u"寸法値の丸め方法を指定して下さい"},
    {u"RadioGroup1", u"寸法値の小数点以下０表示を無しか有りか指定して下さい"},
    {u"RadioGroup2", u"寸法値の単位をmmかｍか指定して下さい"},
    {u"Edit5", u"計測点と寸法補助線の距離　を入力して下さい", [](double v) { return v >= 0; }},
    {u"Edit6", u"寸法補助線のはみ出し距離　を入力して下さい", [](double v) { return v >= 0; }},
    {u"Edit9", u"起点の直径　を入力して下さい", [](double v) { return v >= 0; }},
};
// clang-format on

bool Passes(const DialogState &state, const Check &check) {
    const DialogField *field = FindField(check.control);
    if (field == nullptr) return false;
    if (check.passes == nullptr) return ItemChosen(state, *field);
    return check.passes(StrToFloatSafe(state.*field->text));
}

}  // namespace

std::optional<CheckFailure> CheckOk(const DialogState &state) {
    const ExtendedPrecisionScope precision;
    for (const Check &check : kChecks) {
        if (!Passes(state, check)) return CheckFailure{check.control, check.message};
    }
    return std::nullopt;
}
