#include "Tolvek4.h"

#include "quadratic/roots.h"

#include "forms/convert.h"

#include <cmath>
#include <optional>

using forms::Kind;
using forms::Value;

const char* const Tolvek4::title = "Tolvek4";

namespace {

const auto kFont = forms::Font::sans(13.5);

// 80 characters: two blanks either side of the equation, whose letters are
// Latin, and one after the full stop. The label wraps it at a blank.
const char* const kLabel1Caption = "Барои халли муодилаи  ax^2+bx+c=0  тугмачаи дохилнамоии маълумотро пахш намоед. ";

} // namespace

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

const forms::Bindings<Tolvek4> Tolvek4::bindings{
    {"Command1", forms::Event::Click, &Tolvek4::command1Click},
};

namespace {

// b ^ 2 - 4 * a * c, kept in d for whoever reads the variables; nothing
// decides on it. Taken literally, its square and products leave the double
// range where the roots do not (b = 1e200: the roots are -1e200 and -1e-200),
// and near 0 their rounding can give it the wrong sign (0.27, 70965,
// 4662991875: 0 where it is negative). So d is computed here without raising,
// and with 4ac split into its rounded product and the exact error of that
// rounding: d is then within two units in the last place of b^2 - 4ac, so of
// its sign, as long as no product falls below the double range. d stays empty
// when b ^ 2 or 4ac leaves the range. Whether there are roots, and the roots
// themselves, come from quadratic::solve, which needs neither product.
Value discriminant(double a, double b, double c)
{
    const double ac = a * c;
    const double acError = std::fma(a, c, -ac);  // a * c - ac, exactly
    const double d = std::fma(b, b, -4 * ac) - 4 * acError;
    return std::isfinite(d) ? Value::real(d) : Value();
}

} // namespace

void Tolvek4::command1Click()
{
    Text1.setText("");
    a = Value::real(forms::val(forms::inputBox("Коэффисиенти а-ро нависед", "Дохилкунии а")));
    b = Value::real(forms::val(forms::inputBox("Коэффисиенти b-ро нависед", "Дохилкунии в")));
    c = Value::real(forms::val(forms::inputBox("Коэффисиенти c-ро нависед", "Дохилкунии с")));
    d = discriminant(a.toDouble(), b.toDouble(), c.toDouble());
    // Raises the division by 2 * a when a is 0, and the overflow of a root
    // beyond the double range.
    const std::optional<quadratic::Roots> roots = quadratic::solve(a.toDouble(), b.toDouble(), c.toDouble());
    if (!roots) {
        Text1.setText("Муодила хал надорад");
        return;
    }
    x1 = Value::real(roots->x1);
    x2 = roots->x2;
    Text1.setText((Value::text("x1=") + Value::text(forms::str(x1)) + Value::text(";   x2=")
                   + Value::text(forms::str(x2)))
                      .toText());
}
