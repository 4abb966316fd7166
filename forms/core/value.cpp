#include "forms/value.h"

#include "forms/convert.h"

#include <cmath>
#include <limits>

// Result types of the operations on values (empty counts as the integer 0 in
// arithmetic and as "" next to a text):
//
//   l + r     text + text   -> text, the two joined
//             text + number -> WrongKind
//   l + - * r two numbers   -> the wider type of the two: integer < single < double
//   l / r     two numbers   -> double; r == 0 raises DivisionByZero (0 / 0 too)
//   l ^ r     two numbers   -> double; no real result raises InvalidArgument
//   l <=> r   two numbers   -> their order (< <= > >=); a text on either side raises WrongKind
//
// A result beyond its type's range (an integer product past 16 bits, a double
// or single past its largest finite value) raises Overflow.

namespace forms {

namespace {

[[noreturn]] void raise(ErrorKind kind)
{
    throw RuntimeError(kind);
}

double checked(double v)
{
    if (std::isnan(v))
        raise(ErrorKind::InvalidArgument);
    if (std::isinf(v))
        raise(ErrorKind::Overflow);
    return v;
}

// The numeric rank of a value, for the wider-type rule.
enum class Rank { Integer, Single, Double };

Rank rank(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Empty:
    case Value::Type::Integer: return Rank::Integer;
    case Value::Type::Single: return Rank::Single;
    case Value::Type::Double: return Rank::Double;
    case Value::Type::Text: break;
    }
    raise(ErrorKind::WrongKind);
}

Value integerResult(long v)
{
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        raise(ErrorKind::Overflow);
    return Value::integer(static_cast<std::int16_t>(v));
}

// Applies op in the wider type of l and r. The integer case works in long,
// where no 16-bit operands can overflow, then checks the range.
template <typename Op>
Value arithmetic(const Value& l, const Value& r, Op op)
{
    const Rank wider = std::max(rank(l), rank(r));
    switch (wider) {
    case Rank::Integer: return integerResult(op(static_cast<long>(l.toDouble()), static_cast<long>(r.toDouble())));
    case Rank::Single: return Value::single(op(l.toSingle(), r.toSingle()));
    case Rank::Double: break;
    }
    return Value::real(op(l.toDouble(), r.toDouble()));
}

} // namespace

Value Value::single(float v)
{
    if (!std::isfinite(v))
        raise(std::isnan(v) ? ErrorKind::InvalidArgument : ErrorKind::Overflow);
    return Value(Raw{}, v);
}

Value Value::real(double v)
{
    return Value(Raw{}, checked(v));
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Empty: return 0.0;
    case Type::Integer: return std::get<std::int16_t>(m_data);
    case Type::Single: return std::get<float>(m_data);
    case Type::Double: return std::get<double>(m_data);
    case Type::Text: break;
    }
    raise(ErrorKind::WrongKind);
}

float Value::toSingle() const
{
    const double v = toDouble();
    // Doubles below FLT_MAX + half its ulp round to FLT_MAX; from there on the
    // nearest single is infinity, which a single variable cannot hold.
    if (std::fabs(v) >= 0x1.ffffffp127)
        raise(ErrorKind::Overflow);
    return static_cast<float>(v);
}

QString Value::toText() const
{
    switch (type()) {
    case Type::Empty: return QString();
    case Type::Text: return std::get<QString>(m_data);
    default: return str(*this);
    }
}

Value operator+(const Value& l, const Value& r)
{
    if (l.isText() || r.isText()) {
        if ((l.isText() || l.isEmpty()) && (r.isText() || r.isEmpty()))
            return Value::text(l.toText() + r.toText());
        raise(ErrorKind::WrongKind);
    }
    return arithmetic(l, r, [](auto x, auto y) { return x + y; });
}

Value operator-(const Value& l, const Value& r)
{
    return arithmetic(l, r, [](auto x, auto y) { return x - y; });
}

Value operator*(const Value& l, const Value& r)
{
    return arithmetic(l, r, [](auto x, auto y) { return x * y; });
}

Value operator/(const Value& l, const Value& r)
{
    const double divisor = r.toDouble();
    const double dividend = l.toDouble();
    if (divisor == 0.0)
        raise(ErrorKind::DivisionByZero);
    return Value::real(dividend / divisor);
}

Value operator-(const Value& v)
{
    return arithmetic(Value::integer(0), v, [](auto x, auto y) { return x - y; });
}

std::partial_ordering operator<=>(const Value& l, const Value& r)
{
    if (l.isText() || r.isText())
        raise(ErrorKind::WrongKind);
    return l.toDouble() <=> r.toDouble();
}

Value power(const Value& l, const Value& r)
{
    const double base = l.toDouble();
    const double exponent = r.toDouble();
    if (base == 0.0 && exponent < 0.0)
        raise(ErrorKind::DivisionByZero);
    return Value::real(std::pow(base, exponent));
}

QString str(const Value& number)
{
    switch (number.type()) {
    case Value::Type::Single: return str(number.toSingle());
    case Value::Type::Text: raise(ErrorKind::WrongKind);
    default: return str(number.toDouble());
    }
}

double sqr(double x)
{
    if (x < 0.0)
        raise(ErrorKind::InvalidArgument);
    return std::sqrt(checked(x));
}

} // namespace forms
