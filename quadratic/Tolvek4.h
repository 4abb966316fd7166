#pragma once
// Tolvek4: on each press of its button asks for the coefficients of
// a*x^2 + b*x + c = 0 and writes the two real roots, or that there are none,
// into its text box. The roots come from quadratic::solve (roots.h).

#include "forms/form.h"

class Tolvek4 : public forms::Form {
public:
    static const char* const title;
    static const forms::FormDescription description;
    static const forms::Bindings<Tolvek4> bindings;

    void command1Click();

    forms::TextBox Text1{*this, "Text1"};

    // Form-level variables; every press assigns a, b, c and d, and x1 and x2
    // when there are roots.
    forms::Value a;
    forms::Value b;
    forms::Value c;
    forms::Value d;
    forms::Value x1;
    double x2 = 0;
};
