#pragma once
// Tolvek2: each press of its first button appends the 9 x 9 multiplication
// table to its list, one row of text for each row of the table; its second
// button ends the program.

#include "forms/controls.h"
#include "forms/form.h"

class Tolvek2 : public forms::Form {
public:
    static const char* const title;
    static const forms::FormDescription description;
    static const forms::Bindings<Tolvek2> bindings;

    void command1Click();
    void command2Click();

    forms::ListBox List1{*this, "List1"};
};
