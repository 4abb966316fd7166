// The value operations as a little program over four registers. Each step's
// result, or the error it raises, is held against the table at the top of
// value.cpp, worked out here in wider arithmetic than the operation's own.

#include "fuzz/checks.h"
#include "fuzz/describe.h"

#include "forms/convert.h"
#include "forms/value.h"

#include <QString>

#include <cmath>
#include <limits>
#include <optional>

namespace fuzz {

namespace {

using forms::ErrorKind;
using forms::Value;
using Type = Value::Type;

// Runs the input as a program on four registers and compares the value operations with results
// worked out separately. Machine::run reads an operation byte and a byte of register numbers; step
// reads further bytes for the operations that make a value. For arithmetic, expect works out a
// value or an error, and attempt runs the real operation and compares the two. Results stay in the
// registers, so later steps build on them. The order of Op must match its names table, and
// changing it changes what an input byte means.
enum class Op {
    Integer,
    Single,
    Real,
    Text,
    Empty,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Less,
    Negate,
    StoreSingle,
    StoreDouble,
    StoreText,
    Count
};

const char* name(Op op)
{
    static const char* const names[] = {"integer", "single", "real", "text",   "empty",    "+",        "-",     "*",
                                        "/",       "^",      "<",    "negate", "toSingle", "toDouble", "toText"};
    return names[int(op)];
}

const char* name(Type t)
{
    static const char* const names[] = {"empty", "integer", "single", "double", "text"};
    return names[int(t)];
}

std::string describe(const Value& v)
{
    if (v.isText())
        return "text " + quoted(v.toText().toStdString(), 40);
    return std::string(name(v.type())) + " " + shown(v.toDouble());
}

// What an operation should give: a value of a type, or an error.
struct Expected {
    // When set, the operation has to raise this error and the fields below are not looked at.
    std::optional<ErrorKind> error;
    Type type = Type::Empty;
    double number = 0;  // for a number
    QString text;       // for a text
    bool truth = false; // for <
};

Expected fails(ErrorKind kind)
{
    Expected e;
    e.error = kind;
    return e;
}

Expected number(Type type, double v)
{
    Expected e;
    e.type = type;
    e.number = v;
    return e;
}

// Orders the number types by width through their enumerator values, with Empty taken as an
// integer: Empty with Empty gives Integer, Empty with Single gives Single.
int rank(Type t)
{
    return t == Type::Empty ? int(Type::Integer) : int(t);
}

// A result in `type` from its exact or wider-computed value.
Expected inType(Type type, long double exact)
{
    switch (type) {
    case Type::Integer:
        // 32767 + 1 arrives as 32768 and is an overflow; nothing wraps, because the check comes
        // before any narrowing.
        if (exact < -32768 || exact > 32767)
            return fails(ErrorKind::Overflow);
        return number(type, double(exact));
    case Type::Single: {
        // The limit lies halfway between the largest float and 2^128, where rounding to nearest
        // goes to infinity. It is tested first because converting a value outside the range of
        // float is undefined in C++.
        const float v = std::fabs(exact) >= 0x1.ffffffp127L ? INFINITY : float(exact);
        return std::isinf(v) ? fails(ErrorKind::Overflow) : number(type, v);
    }
    default: {
        const double v = double(exact);
        return std::isinf(v) ? fails(ErrorKind::Overflow) : number(Type::Double, v);
    }
    }
}

// + - * in the wider type of the operands: exactly for 16-bit integers, then
// checked against their range; rounded once in single or double precision,
// where infinity stands for a result beyond the range.
template <typename F>
Expected arithmetic(Type wider, double x, double y, F f)
{
    switch (wider) {
    // The largest product, -32768 * -32768 = 1073741824, is exact in long double, so inType sees
    // the true result.
    case Type::Integer: return inType(wider, f((long double)x, (long double)y));
    case Type::Single: {
        // Nothing is lost in these casts: the operands are at most Single here, and a 16-bit
        // integer fits a float exactly.
        const float v = f(float(x), float(y));
        return std::isinf(v) ? fails(ErrorKind::Overflow) : number(wider, v);
    }
    default: {
        const double v = f(x, y);
        return std::isinf(v) ? fails(ErrorKind::Overflow) : number(Type::Double, v);
    }
    }
}

Expected expect(Op op, const Value& l, const Value& r)
{
    if (op == Op::Add && (l.isText() || r.isText())) {
        // Empty passes this test and adds nothing to the text, while 1 + "a" is WrongKind.
        if (l.isNumber() && !l.isEmpty())
            return fails(ErrorKind::WrongKind);
        if (r.isNumber() && !r.isEmpty())
            return fails(ErrorKind::WrongKind);
        Expected e;
        e.type = Type::Text;
        e.text = l.toText() + r.toText();
        return e;
    }
    if (l.isText() || r.isText())
        return fails(ErrorKind::WrongKind);

    const double x = l.toDouble();
    const double y = r.toDouble();
    const Type wider = Type(std::max(rank(l.type()), rank(r.type())));
    switch (op) {
    case Op::Add: return arithmetic(wider, x, y, [](auto a, auto b) { return a + b; });
    case Op::Subtract: return arithmetic(wider, x, y, [](auto a, auto b) { return a - b; });
    case Op::Multiply: return arithmetic(wider, x, y, [](auto a, auto b) { return a * b; });
    case Op::Divide:
        // Comes before the division, so 0 / 0 is a DivisionByZero as well, and a divisor of -0
        // compares equal to 0.
        if (y == 0)
            return fails(ErrorKind::DivisionByZero);
        return inType(Type::Double, x / y);
    case Op::Power: {
        // pow gives infinity here, which inType would turn into Overflow, so this case is taken
        // first.
        if (x == 0 && y < 0)
            return fails(ErrorKind::DivisionByZero);
        const double v = std::pow(x, y);
        // A negative base with a fractional exponent, such as (-8) ^ .5, has no real result and
        // pow gives NaN.
        if (std::isnan(v))
            return fails(ErrorKind::InvalidArgument);
        return inType(Type::Double, v);
    }
    case Op::Less: {
        Expected e;
        e.truth = x < y;
        return e;
    }
    default: break;
    }
    return {};
}

class Machine {
public:
    std::string run(Bytes& bytes)
    {
        while (bytes.more()) {
            const Op op = Op(bytes.byte() % int(Op::Count));
            // Two bits for each register, from the lowest: 0x24 has target 0, left 1 and right 2.
            // After an operation byte of 20, which modulo 15 is Add, that puts register 1 +
            // register 2 into register 0.
            const std::uint8_t places = bytes.byte();
            Value& target = m_registers[places & 3];
            const Value& l = m_registers[(places >> 2) & 3];
            const Value& r = m_registers[(places >> 4) & 3];
            // The operands are copied since target can be the same register; a message written
            // after the store still needs the old values.
            const std::string failure = step(op, bytes, target, Value(l), Value(r));
            if (!failure.empty())
                return m_log + "\n" + failure;
        }
        return {};
    }

private:
    std::string step(Op op, Bytes& bytes, Value& target, const Value& l, const Value& r)
    {
        m_log += std::string(m_log.empty() ? "" : "; ") + name(op);
        switch (op) {
        case Op::Integer: target = Value::integer(bytes.take<std::int16_t>()); return {};
        case Op::Single: return make(target, bytes.take<float>());
        case Op::Real: return make(target, bytes.take<double>());
        case Op::Text: {
            std::string utf8;
            for (int n = bytes.byte() % 9; n > 0; --n)
                utf8 += char(bytes.byte());
            target = Value::text(QString::fromUtf8(utf8));
            return {};
        }
        case Op::Empty: target = Value(); return {};
        case Op::Negate: return unary(target, l);
        case Op::StoreSingle: return storeSingle(target, l);
        case Op::StoreDouble:
            return attempt(
                l.isText() ? fails(ErrorKind::WrongKind) : number(Type::Double, l.toDouble()),
                [&] {
                    target = Value::real(l.toDouble());
                    return target;
                },
                l, r);
        case Op::StoreText: return storeText(target, l);
        // Handled apart from attempt because < gives a bool, not a Value; no register changes.
        case Op::Less: {
            const Expected e = expect(op, l, r);
            try {
                const bool truth = l < r;
                if (e.error || truth != e.truth)
                    return "< of " + describe(l) + " and " + describe(r) + " gave " + (truth ? "true" : "false");
            } catch (const forms::RuntimeError& error) {
                // An empty e.error is unequal to every kind, so an error where none was expected
                // is reported too.
                if (error.kind() != e.error)
                    return "< of " + describe(l) + " and " + describe(r) + " raised " + error.what();
            }
            return {};
        }
        default: break;
        }
        // Joining ever longer texts would only measure the allocator.
        if (op == Op::Add && l.isText() && r.isText() && l.toText().size() + r.toText().size() > 4096)
            return {};
        return attempt(
            expect(op, l, r), [&] { return target = apply(op, l, r); }, l, r);
    }

    static Value apply(Op op, const Value& l, const Value& r)
    {
        switch (op) {
        case Op::Add: return l + r;
        case Op::Subtract: return l - r;
        case Op::Multiply: return l * r;
        case Op::Divide: return l / r;
        default: return forms::power(l, r);
        }
    }

    template <typename Number>
    std::string make(Value& target, Number v)
    {
        try {
            target = sizeof(Number) == sizeof(float) ? Value::single(float(v)) : Value::real(double(v));
            if (!std::isfinite(v))
                return "a value made of " + shown(double(v));
        } catch (const forms::RuntimeError&) {
            if (std::isfinite(v))
                return "no value made of " + shown(double(v));
        }
        return {};
    }

    std::string unary(Value& target, const Value& v)
    {
        // Negation keeps the type, Empty becoming an integer, so -(-32768) is an Overflow and not
        // a wider number.
        Expected e;
        if (v.isText())
            e = fails(ErrorKind::WrongKind);
        else
            e = inType(Type(rank(v.type())), -(long double)v.toDouble());
        return attempt(
            e, [&] { return target = -v; }, v, Value());
    }

    std::string storeSingle(Value& target, const Value& v)
    {
        Expected e;
        if (v.isText())
            e = fails(ErrorKind::WrongKind);
        else
            e = inType(Type::Single, v.toDouble());
        return attempt(
            e, [&] { return target = Value::single(v.toSingle()); }, v, Value());
    }

    std::string storeText(Value& target, const Value& v)
    {
        const QString want = v.isText() ? v.toText() : v.isEmpty() ? QString() : forms::str(v);
        const QString got = v.toText();
        // The test for an empty text is separate, since want and got would agree if Str itself
        // wrote nothing.
        if (got != want || (v.isNumber() && !v.isEmpty() && got.isEmpty()))
            return "storing " + describe(v) + " as text gave " + quoted(got.toStdString());
        target = Value::text(got);
        return {};
    }

    template <typename Run>
    std::string attempt(const Expected& e, Run run, const Value& l, const Value& r)
    {
        const auto operands = [&] { return " of " + describe(l) + " and " + describe(r); };
        try {
            const Value v = run();
            if (e.error)
                return std::string("no error") + operands() + "; gave " + describe(v);
            // The type has to match as well as the number: a sum of two integers given as Double
            // fails even when the number is right.
            if (v.type() != e.type)
                return "a " + std::string(name(v.type())) + operands() + ", not a " + name(e.type);
            if (v.isText())
                return v.toText() == e.text ? std::string() : "the joined text" + operands();
            const double got = v.toDouble();
            if (!std::isfinite(got))
                return "a number that is not finite" + operands();
            // != takes -0 and 0 as equal; negating an integer 0 expects -0 here, which an integer
            // cannot hold.
            if (got != e.number)
                return shown(got) + operands() + ", not " + shown(e.number);
            // Every number a value holds can be written.
            (void)forms::str(v);
        } catch (const forms::RuntimeError& error) {
            if (!e.error)
                return std::string("raised ") + error.what() + operands() + "; expected "
                       + describe(e.type == Type::Text ? Value::text(e.text) : Value::real(e.number));
            if (error.kind() != *e.error)
                return std::string("raised ") + error.what() + operands() + ", not "
                       + forms::RuntimeError(*e.error).what();
        }
        return {};
    }

    // Each starts as Value(), the same as Op::Empty stores, so a program can use a register before
    // filling it.
    Value m_registers[4];
    // The names of the steps run so far, put before the failure message; it is not cleared, so a
    // Machine is meant for one run.
    std::string m_log;
};

} // namespace

// A new Machine for each input keeps registers and log from carrying over, so a failing input
// fails again by itself.
std::string checkValue(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    Machine machine;
    return machine.run(bytes);
}

} // namespace fuzz
