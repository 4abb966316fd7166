/*
 * Carries out the program's one action while the form loads: two typed texts become doubles, and a
 * message box shows them with their sum.
 */
#include "Tolvek3.h"

#include "forms/convert.h"
#include "forms/dialogs.h"

using forms::inputBox;
using forms::msgBox;
using forms::str;
using forms::val;
using forms::Value;

const char* const Tolvek3::title = "Tolvek3";

// clang-format off
const forms::FormDescription Tolvek3::description{
    .name = "Form1", .caption = "Form1", .clientWidth = 8220, .clientHeight = 4395,
    .font = forms::kNoFont, .controls = {}};
// clang-format on

const forms::Bindings<Tolvek3> Tolvek3::bindings{
    {"Form1", forms::Event::Load, &Tolvek3::formLoad},
};

void Tolvek3::formLoad()
{
    a = Value::real(val(inputBox("Адади якумро нависед", "Суммаи ду адад. Дохилкунии а")));
    b = Value::real(val(inputBox("Адади дуюмро нависед", "Суммаи ду адад. Дохилкунии в")));
    // The addition is done in doubles and only its result is narrowed to a float's 24 significant
    // bits: 16777216 and 1 leave 16777216 in s.
    s = (a + b).toSingle();
    msg = "Сумма " + str(a) + "+" + str(b) + "=" + str(s);
    msgBox(msg, 0, "сумаи ададхои а ва b ");
}
