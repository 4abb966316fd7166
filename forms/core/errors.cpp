/*
 * Turns the kind held by a RuntimeError into words through two parallel switches, one for a short
 * English label and one for the user's sentence.
 */
#include "forms/errors.h"

namespace forms {

// Returns string literals, so the pointer stays valid after the exception is gone.
const char* RuntimeError::what() const noexcept
{
    switch (m_kind) {
    case ErrorKind::Overflow: return "overflow";
    case ErrorKind::DivisionByZero: return "division by zero";
    case ErrorKind::WrongKind: return "wrong kind";
    case ErrorKind::InvalidArgument: return "invalid argument";
    }
    // Reached only for a value outside the enumerators; with no default label, compilers can warn
    // about a missing case.
    return "run-time error";
}

QString RuntimeError::message() const
{
    switch (m_kind) {
    case ErrorKind::Overflow: return QStringLiteral("Хатои иҷро: адад аз ҳад зиёд калон аст (пуршавии ҳудуд).");
    case ErrorKind::DivisionByZero: return QStringLiteral("Хатои иҷро: тақсим ба сифр талаб карда шуд.");
    case ErrorKind::WrongKind: return QStringLiteral("Хатои иҷро: навъи қиматҳо мувофиқ нест (матн ба ҷои адад).");
    case ErrorKind::InvalidArgument:
        return QStringLiteral("Хатои иҷро: амал барои ин адад иҷро намешавад (масалан, решаи квадратии адади манфӣ).");
    }
    // A new ErrorKind without its own case above would show just this general sentence.
    return QStringLiteral("Хатои иҷро.");
}

} // namespace forms
