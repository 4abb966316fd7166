#include "Tolvek1.h"

#include "forms/value.h"

using forms::Kind;
using forms::Value;

const char* const Tolvek1::title = "Tolvek1";

// The button sits below the table: ten lines of the 18-point font fit above
// its top edge while a line is at most 510 twips high.
// clang-format off
const forms::FormDescription Tolvek1::description{
    .name = "Tolvek1", .caption = "Проекти якуми ман", .clientWidth = 7755, .clientHeight = 5805,
    .font = forms::Font::sans(18),
    .controls = {
    //   name        kind                 caption             left   top  width height  font            tab
        {"Command1", Kind::CommandButton, "Чадвали пифагор",  1800, 5100, 4335,  555, forms::kNoFont, 0},
    }};
// clang-format on

const forms::Bindings<Tolvek1> Tolvek1::bindings{
    {"Command1", forms::Event::Click, &Tolvek1::command1Click},
};

// A cell is five characters for a one-digit product (two blanks, then Print's
// " 7 ") and four for a two-digit one (" 63 "). The first bare Print ends the
// empty first line; no line end follows row 9, so the print position stays
// behind its last blank.
void Tolvek1::command1Click()
{
    cls();
    for (Value i = 1; i <= 9; i = i + 1) {
        print();
        for (Value j = 1; j <= 9; j = j + 1) {
            if (i * j < 10)
                print("  ", forms::PrintEnd::Semicolon);
            print(i * j, forms::PrintEnd::Semicolon);
        }
    }
}
