#pragma once
// Tolvek3: asks for two numbers as it starts, shows their sum in a message
// box, then shows its empty window.

#include "forms/form.h"
#include "forms/value.h"

class Tolvek3 : public forms::Form {
public:
    static const char* const title;
    static const forms::FormDescription description;
    static const forms::Bindings<Tolvek3> bindings;

    void formLoad();

    // Form-level variables, written once by formLoad.
    forms::Value a; // variant: the first number, a double
    forms::Value b; // variant: the second number, a double
    float s = 0;    // single: a + b stored as a single
    QString msg;    // text: the message shown
};
