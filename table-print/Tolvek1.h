#pragma once
// Tolvek1: each press of its button clears the window and prints the 9 x 9
// multiplication table on it, one line for each row under an empty first line.

#include "forms/form.h"

class Tolvek1 : public forms::Form {
public:
    static const char* const title;
    static const forms::FormDescription description;
    static const forms::Bindings<Tolvek1> bindings;

    void command1Click();
};
