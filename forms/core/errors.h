#pragma once
// Run-time errors of the forms runtime: what an operation raises when it cannot
// give a value. Handlers never catch them; the runtime reports each one in a
// Tajik message box titled with the program's name and abandons the handler
// (widgets/handlers.cpp), so the window stays and the program goes on running.

#include <QString>

#include <exception>

namespace forms {

enum class ErrorKind {
    Overflow,        // a result beyond the range of its type
    DivisionByZero,  // x / 0, 0 / 0 included
    WrongKind,       // text + number, text < text, a text where a number is needed
    InvalidArgument, // Sqr of a negative number, ^ with no real result
};

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(ErrorKind kind) noexcept : m_kind(kind) {}
    ErrorKind kind() const noexcept { return m_kind; }
    const char* what() const noexcept override;
    // The sentence shown to the user, in Tajik.
    QString message() const;

private:
    ErrorKind m_kind;
};

} // namespace forms
