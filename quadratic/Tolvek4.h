#pragma once
// Tolvek4: on each press of its button asks for the coefficients of
// a*x^2 + b*x + c = 0 and writes the two real roots, or that there are none,
// into its text box. The roots come from quadratic::solve (roots.h).

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/value.h"

class Tolvek4 : public forms::Form {
public:
    static const char* const title;
    static const forms::FormDescription description;
    static const forms::Bindings<Tolvek4> bindings;

    void command1Click();

    forms::TextBox Text1{*this, "Text1"};

    // Form-level variables; every press assigns a, b, c and d, and x1 and x2
    // when there are roots.
    forms::Value a;  // variant: coefficient a, a double
    forms::Value b;  // variant: coefficient b, a double
    forms::Value c;  // variant: coefficient c, a double
    forms::Value d;  // variant: the discriminant, a double (empty beyond the double range)
    forms::Value x1; // variant: the root taken with -Sqr(d), a double
    double x2 = 0;   // double: the root taken with +Sqr(d)
};
