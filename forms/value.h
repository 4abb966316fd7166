#pragma once
// What a program variable holds: nothing yet, a 16-bit integer, a single, a
// double or a text. The result type of each operation is the table at the top
// of value.cpp; an operation that cannot be done throws RuntimeError and never
// returns inf or nan.

#include "errors.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace forms {

class Value {
public:
    enum class Type { Empty, Integer, Single, Double, Text };

    Value() = default;
    static Value integer(std::int16_t v) { return Value(v); }
    // An infinite value raises Overflow, nan InvalidArgument: no value holds either.
    static Value single(float v);
    static Value real(double v);
    static Value text(QString v) { return Value(std::move(v)); }

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isText() const { return type() == Type::Text; }
    bool isNumber() const { return !isText(); }  // empty counts as the number 0

    // Storing into a typed variable. A text where a number is needed raises
    // TypeMismatch; a double beyond the single range raises Overflow.
    double toDouble() const;
    float toSingle() const;
    // Storing as text: a number becomes its Str text.
    QString toText() const;

    friend Value operator+(const Value& l, const Value& r);
    friend Value operator-(const Value& l, const Value& r);
    friend Value operator*(const Value& l, const Value& r);
    friend Value operator/(const Value& l, const Value& r);
    friend Value operator-(const Value& v);
    friend bool operator<(const Value& l, const Value& r);
    // l ^ r; C++ has no such operator.
    friend Value power(const Value& l, const Value& r);

private:
    template <typename T>
    explicit Value(T v) : m_data(std::move(v)) {}

    std::variant<std::monostate, std::int16_t, float, double, QString> m_data;
};

Value power(const Value& l, const Value& r);

// Str of a value: a number as Str writes it (a single with 7 digits, a double
// or an integer with 15); a text raises TypeMismatch.
QString str(const Value& number);

// Sqr(x): the square root of a number that is not negative; a negative one
// raises InvalidArgument.
double sqr(double x);

} // namespace forms
