#include "Tolvek2.h"

#include "forms/value.h"

using forms::Kind;
using forms::Value;
using forms::str;

const char* const Tolvek2::title = "Tolvek2";

// clang-format off
const forms::FormDescription Tolvek2::description{
    .name = "Tolvek2", .caption = "Tolvek 2", .clientWidth = 7350, .clientHeight = 5820,
    .font = forms::kNoFont,
    .controls = {
    //   name        kind                 caption              left   top  width height  font                    tab
        {"List1",    Kind::ListBox,       "",                  1080,  240, 4935, 4410, forms::Font::sans(18), 2, "Ҷадвали зарб"},
        {"Command2", Kind::CommandButton, "Интихо",            4680, 5040, 2175,  495, forms::Font::sans(18), 1},
        {"Command1", Kind::CommandButton, "Чадвали Пифагор ",   360, 5040, 3495,  495, forms::Font::sans(18), 0},
    }};
// clang-format on

const forms::Bindings<Tolvek2> Tolvek2::bindings{
    {"Command1", forms::Event::Click, &Tolvek2::command1Click},
    {"Command2", forms::Event::Click, &Tolvek2::command2Click},
};

// A cell is three blanks and the digit for a product below 10 (two blanks
// joined, then Str's " 7") and one blank and two digits for the others (Str's
// " 63"), so every row starts with three blanks and ends in a digit. The row
// is a text variable: each + below joins two texts.
void Tolvek2::command1Click()
{
    QString row; // text
    for (Value i = 1; i <= 9; i = i + 1) {
        row = "";
        for (Value j = 1; j <= 9; j = j + 1) {
            if (i * j < 10)
                row = (row + "  ") + str(i * j);
            else
                row = row + str(i * j);
        }
        List1.addItem(row);
    }
}

void Tolvek2::command2Click()
{
    forms::end();
}
