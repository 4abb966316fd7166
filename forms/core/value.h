#pragma once
// What a program variable holds: nothing yet, a 16-bit integer, a single, a
// double or a text. The result type of each operation is the table at the top
// of value.cpp; an operation that cannot be done throws RuntimeError and never
// returns inf or nan.

#include "forms/errors.h"

#include <QString>

#include <compare>
#include <concepts>
#include <utility>
#include <cstdint>
#include <variant>

namespace forms {

class Value {
public:
    enum class Type { Empty, Integer, Single, Double, Text };

    Value() = default;
    // An integer constant, as a handler writes it: Value i = 1. It holds a
    // 16-bit integer; one beyond that range raises Overflow.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Value(T v) : Value(integer(checkedInteger(v))) {}
    static Value integer(std::int16_t v) { return Value(Raw{}, v); }
    // An infinite value raises Overflow, nan InvalidArgument: no value holds either.
    static Value single(float v);
    static Value real(double v);
    static Value text(QString v) { return Value(Raw{}, std::move(v)); }

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isText() const { return type() == Type::Text; }
    bool isNumber() const { return !isText(); } // empty counts as the number 0

    // Storing into a typed variable. A text where a number is needed raises
    // WrongKind; a double beyond the single range raises Overflow.
    double toDouble() const;
    float toSingle() const;
    // Storing as text: a number becomes its Str text.
    QString toText() const;

    friend Value operator+(const Value& l, const Value& r);
    friend Value operator-(const Value& l, const Value& r);
    friend Value operator*(const Value& l, const Value& r);
    friend Value operator/(const Value& l, const Value& r);
    friend Value operator-(const Value& v);
    // A value and a text, either way round: as + with Value::text(text), so a
    // text joins and a number raises WrongKind.
    friend Value operator+(const Value& l, const QString& r) { return l + Value::text(r); }
    friend Value operator+(const QString& l, const Value& r) { return Value::text(l) + r; }
    // The order of two numbers, for <, <=, > and >=; a text on either side
    // raises WrongKind.
    friend std::partial_ordering operator<=>(const Value& l, const Value& r);
    // l ^ r; C++ has no such operator.
    friend Value power(const Value& l, const Value& r);

private:
    struct Raw {};
    template <typename T>
    Value(Raw, T v) : m_data(std::move(v))
    {
    }
    template <typename T>
    static std::int16_t checkedInteger(T v)
    {
        if (!std::in_range<std::int16_t>(v))
            throw RuntimeError(ErrorKind::Overflow);
        return static_cast<std::int16_t>(v);
    }

    std::variant<std::monostate, std::int16_t, float, double, QString> m_data;
};

Value power(const Value& l, const Value& r);

// Str of a value: a number as Str writes it (a single with 7 digits, a double
// or an integer with 15); a text raises WrongKind.
QString str(const Value& number);

// Sqr(x): the square root of a number that is not negative; a negative one
// raises InvalidArgument.
double sqr(double x);

} // namespace forms
