#include "Tolvek4.h"

#include "quadratic/roots.h"

#include "forms/convert.h"
#include "forms/dialogs.h"
#include "forms/errors.h"

using forms::inputBox;
using forms::Kind;
using forms::str;
using forms::val;
using forms::Value;

const char* const Tolvek4::title = "Tolvek4";

namespace {

const auto kFont = forms::Font::sans(13.5);

// 80 characters: two blanks either side of the equation, whose letters are
// Latin, and one after the full stop. The label wraps it at a blank.
const char* const kLabel1Caption = "Барои халли муодилаи  ax^2+bx+c=0  тугмачаи дохилнамоии маълумотро пахш намоед. ";

} // namespace

// clang-format off
const forms::FormDescription Tolvek4::description{
    .name = "Tolvek4", .caption = "Халли муодилаи квадрати", .clientWidth = 7080, .clientHeight = 5475,
    .font = forms::kNoFont,
    .controls = {
    //   name        kind                 caption                  left   top width height font   tab
        {"Text1",    Kind::TextBox,       "",                       120, 2760, 6855,  615, kFont, 3},
        {"Command1", Kind::CommandButton, "Дохилнамоии маълумот",  1560, 1320, 4455,  615, kFont, 1},
        {"Label2",   Kind::Label,         "Халли муодила",         2400, 2160, 2295,  495, kFont, 2},
        {"Label1",   Kind::Label,         kLabel1Caption,           360,  360, 6375,  735, kFont, 0},
    }};
// clang-format on

const forms::Bindings<Tolvek4> Tolvek4::bindings{
    {"Command1", forms::Event::Click, &Tolvek4::command1Click},
};

void Tolvek4::command1Click()
{
    Text1.setText("");
    a = Value::real(val(inputBox("Коэффисиенти а-ро нависед", "Дохилкунии а")));
    b = Value::real(val(inputBox("Коэффисиенти b-ро нависед", "Дохилкунии в")));
    c = Value::real(val(inputBox("Коэффисиенти c-ро нависед", "Дохилкунии с")));
    // d, the roots and whether there are any come from quadratic::solve: the
    // coefficients as the decimals typed, b^2 - 4ac of them exactly. d stays
    // empty when b^2 - 4ac is beyond the double range.
    const quadratic::Solution solution = quadratic::solve(a.toDouble(), b.toDouble(), c.toDouble());
    d = solution.discriminant ? Value::real(*solution.discriminant) : Value();
    switch (solution.outcome) {
    case quadratic::Outcome::DivisionByZero: // the division by 2 * a
        throw forms::RuntimeError(forms::ErrorKind::DivisionByZero);
    case quadratic::Outcome::Overflow: // a root beyond the double range
        throw forms::RuntimeError(forms::ErrorKind::Overflow);
    case quadratic::Outcome::NoRoots: Text1.setText("Муодила хал надорад"); return;
    case quadratic::Outcome::Roots: break;
    }
    x1 = Value::real(solution.roots.x1);
    x2 = solution.roots.x2;
    Text1.setText("x1=" + str(x1) + ";   x2=" + str(x2));
}
