// The value type: result types of the operations, storing, and the errors
// that take the place of inf and nan.

#include "forms/value.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <functional>

using forms::ErrorKind;
using forms::Value;
using Type = Value::Type;

// Needed for these types to be stored as test data and fetched with QFETCH.
Q_DECLARE_METATYPE(Value)
Q_DECLARE_METATYPE(Value::Type)
Q_DECLARE_METATYPE(forms::ErrorKind)

using Operation = std::function<Value(const Value&, const Value&)>;
// The operation is itself a column, so one test body can run all operators.
Q_DECLARE_METATYPE(Operation)

namespace {

// Lambdas wrap the operators because an overloaded operator is not a single function that a table
// could hold.
const Operation add = [](const Value& l, const Value& r) { return l + r; };
const Operation subtract = [](const Value& l, const Value& r) { return l - r; };
const Operation multiply = [](const Value& l, const Value& r) { return l * r; };
const Operation divide = [](const Value& l, const Value& r) { return l / r; };
const Operation toThePower = [](const Value& l, const Value& r) { return forms::power(l, r); };
// + with a QString on one side, the other side's text taken out of its Value.
const Operation addText = [](const Value& l, const Value& r) { return l + r.toText(); };
// toText() runs inside the operation, so the operator itself sees a plain QString on that side.
const Operation textAdd = [](const Value& l, const Value& r) { return l.toText() + r; };

// The cast does not check the range: 32768 would silently become -32768. Pass only values from
// -32768 to 32767. To test the range check itself, start from a constant, as integerConstants()
// does.
Value i16(int v)
{
    return Value::integer(static_cast<std::int16_t>(v));
}

} // namespace

// The operators are tested by two tables with the same first three columns: results() checks the
// type and number of what comes back, errors() the kind of error raised in its place.
class TestValue : public QObject {
    Q_OBJECT
private slots:
    // In the products and sums the result takes the wider type of the two sides, with Integer
    // below Single and Single below Double. Integers under / and the powers here give Double even
    // when the answer is whole.
    void results_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<Value>("left");
        QTest::addColumn<Value>("right");
        QTest::addColumn<Type>("type");
        QTest::addColumn<double>("number");
        // clang-format off
        QTest::newRow("integer * integer stays integer") << multiply << i16(9) << i16(9) << Type::Integer << 81.0;
        QTest::newRow("integer * double is double") << multiply << i16(4) << Value::real(0.5) << Type::Double << 2.0;
        QTest::newRow("integer * single is single") << multiply << i16(2) << Value::single(1.5f) << Type::Single << 3.0;
        // The single brings its own rounding error along, about 0.1000000015, so the expected sum
        // is built from 0.1f and not from 0.1.
        QTest::newRow("single + double is double") << add << Value::single(0.1f) << Value::real(1) << Type::Double
                                                   << double(0.1f) + 1;
        QTest::newRow("double + double") << add << Value::real(1.5) << Value::real(-4) << Type::Double << -2.5;
        // An empty Value takes part as 0 and does not widen the type of the other side.
        QTest::newRow("empty counts as 0") << add << Value() << i16(7) << Type::Integer << 7.0;
        // -32768 is the lowest 16-bit integer and still fits. One less is an error, see
        // errors_data().
        QTest::newRow("integer - integer") << subtract << i16(-32767) << i16(1) << Type::Integer << -32768.0;
        QTest::newRow("/ of integers is double") << divide << i16(1) << i16(4) << Type::Double << 0.25;
        QTest::newRow("^ of integers is double") << toThePower << Value::real(-3) << i16(2) << Type::Double << 9.0;
        QTest::newRow("^ of a negative base, whole exponent") << toThePower << Value::real(-2) << i16(3) << Type::Double
                                                              << -8.0;
        // The true product, 1e-600, is too small for a double. Unlike overflow, this raises no
        // error.
        QTest::newRow("underflow gives 0") << multiply << Value::real(1e-300) << Value::real(1e-300) << Type::Double
                                           << 0.0;
        // clang-format on
    }
    void results()
    {
        QFETCH(Operation, op);
        QFETCH(Value, left);
        QFETCH(Value, right);
        QFETCH(Type, type);
        QFETCH(double, number);
        const Value result = op(left, right);
        QCOMPARE(result.type(), type);
        QCOMPARE(result.toDouble(), number);
    }

    // Results that would be inf or nan in plain floating point raise an error, and integers do not
    // move to a wider type when they run out of range: 200 * 200 = 40000 is an overflow, not a
    // Double.
    void errors_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<Value>("left");
        QTest::addColumn<Value>("right");
        QTest::addColumn<ErrorKind>("error");
        // clang-format off
        QTest::newRow("16-bit product past 32767") << multiply << i16(200) << i16(200) << ErrorKind::Overflow;
        QTest::newRow("16-bit sum past 32767") << add << i16(32767) << i16(1) << ErrorKind::Overflow;
        QTest::newRow("16-bit difference below -32768") << subtract << i16(-32768) << i16(1) << ErrorKind::Overflow;
        QTest::newRow("double product past the range") << multiply << Value::real(1e200) << Value::real(1e200)
                                                       << ErrorKind::Overflow;
        QTest::newRow("double sum past the range") << add << Value::real(DBL_MAX) << Value::real(DBL_MAX)
                                                   << ErrorKind::Overflow;
        // The product would fit a double, but single times integer is a Single, and its range
        // decides.
        QTest::newRow("single product past the range") << multiply << Value::single(FLT_MAX) << i16(2)
                                                       << ErrorKind::Overflow;
        QTest::newRow("quotient past the range") << divide << Value::real(1e300) << Value::real(1e-300)
                                                 << ErrorKind::Overflow;
        QTest::newRow("x / 0") << divide << i16(1) << i16(0) << ErrorKind::DivisionByZero;
        // Plain floating point would give nan here. The zero divisor is what counts, and -0 is a
        // zero too.
        QTest::newRow("0 / 0") << divide << Value::real(0) << Value::real(-0.0) << ErrorKind::DivisionByZero;
        QTest::newRow("x / empty") << divide << i16(1) << Value() << ErrorKind::DivisionByZero;
        // 0 ^ -1 means 1 / 0, hence the division error and not an overflow.
        QTest::newRow("0 ^ negative") << toThePower << i16(0) << i16(-1) << ErrorKind::DivisionByZero;
        // 1.0 / 3 is not a whole number, so a negative base has no real power here, although -8
        // has the real cube root -2.
        QTest::newRow("^ with no real result") << toThePower << Value::real(-8) << Value::real(1.0 / 3)
                                               << ErrorKind::InvalidArgument;
        QTest::newRow("^ past the range") << toThePower << Value::real(10) << i16(400) << ErrorKind::Overflow;
        // Text that looks like a number is not converted: + joins text with text or adds numbers,
        // and a mixture is an error.
        QTest::newRow("text + number") << add << Value::text("1") << i16(1) << ErrorKind::WrongKind;
        QTest::newRow("number + text") << add << Value::real(1) << Value::text("1") << ErrorKind::WrongKind;
        QTest::newRow("text * number") << multiply << Value::text("2") << i16(2) << ErrorKind::WrongKind;
        QTest::newRow("number + QString") << addText << i16(1) << Value::text("x") << ErrorKind::WrongKind;
        QTest::newRow("QString + number") << textAdd << Value::text("x") << Value::real(1) << ErrorKind::WrongKind;
        // clang-format on
    }
    void errors()
    {
        QFETCH(Operation, op);
        QFETCH(Value, left);
        QFETCH(Value, right);
        QFETCH(ErrorKind, error);
        try {
            const Value result = op(left, right);
            QFAIL(qPrintable(QStringLiteral("no error; gave %1").arg(result.toDouble())));
        } catch (const forms::RuntimeError& e) {
            QCOMPARE(e.kind(), error);
            // An error must also carry a text, whatever its kind.
            QVERIFY(!e.message().isEmpty());
        }
    }

    // + on two texts joins them and adds or removes no blanks, so the blank that Str puts before a
    // number stays. An empty Value joins as the empty text, and the result is still of type Text.
    void textJoin()
    {
        QCOMPARE((Value::text("Сумма ") + Value::text(" 2")).toText(), "Сумма  2");
        QCOMPARE((Value() + Value::text("x")).toText(), "x");
        QCOMPARE((Value::text("a") + Value()).type(), Type::Text);
        // A QString on either side joins as a text Value would.
        QCOMPARE((Value::text("x1=") + QString(" 2")).toText(), "x1= 2");
        QCOMPARE(("Сумма " + Value::text(" 2")).toText(), "Сумма  2");
        QCOMPARE((Value() + QString("x")).type(), Type::Text);
    }

    // An integer constant is a 16-bit integer, as a handler writes it.
    void integerConstants_data()
    {
        QTest::addColumn<long long>("constant");
        QTest::addColumn<bool>("fits");
        QTest::newRow("1") << 1LL << true;
        QTest::newRow("0") << 0LL << true;
        QTest::newRow("32767") << 32767LL << true;
        QTest::newRow("-32768") << -32768LL << true;
        QTest::newRow("32768") << 32768LL << false;
        QTest::newRow("-32769") << -32769LL << false;
        // The low 16 bits of 2^40 are all 0, so narrowing before checking the range would accept
        // this constant as 0.
        QTest::newRow("a 64-bit constant") << (1LL << 40) << false;
    }
    void integerConstants()
    {
        QFETCH(long long, constant);
        QFETCH(bool, fits);
        try {
            // The conversion itself throws when the constant does not fit, so the line after it is
            // reached only by constants that were accepted.
            const Value v = constant;
            QVERIFY(fits);
            QCOMPARE(v.type(), Type::Integer);
            QCOMPARE(v.toDouble(), double(constant));
        } catch (const forms::RuntimeError& e) {
            QVERIFY(!fits);
            QCOMPARE(e.kind(), ErrorKind::Overflow);
        }
    }

    // The counted loop as handlers write it: 1 to 9, integers all the way.
    void countedLoop()
    {
        // The 1 in i + 1 becomes an Integer too, and Integer + Integer stays Integer, so the type
        // never drifts to Double. The loop ends when i is 10, after nine values.
        QList<double> seen;
        for (Value i = 1; i <= 9; i = i + 1) {
            QCOMPARE(i.type(), Type::Integer);
            seen << i.toDouble();
        }
        QCOMPARE(seen, (QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }

    // Numbers compare by value across types, and an empty Value counts as 0. Text on either side
    // raises an error, even text against text and text that looks like a number.
    void comparison()
    {
        QVERIFY(i16(9) < i16(10));
        QVERIFY(!(i16(10) < i16(10)));
        QVERIFY(Value::real(-0.5) < Value());
        QVERIFY(Value::single(1.5f) < Value::real(1.5000001));
        QVERIFY(i16(10) <= 10 && i16(9) <= 10 && !(i16(11) <= 10));
        QVERIFY(i16(11) > 10 && !(i16(10) > 10));
        QVERIFY(Value::real(-0.0) >= 0);
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, (void)(Value::text("a") <= i16(1)));
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, (void)(i16(1) > Value::text("a")));
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, (void)(Value::text("a") < Value::text("b")));
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, (void)(Value::text("1") < i16(2)));
    }

    void negation()
    {
        QCOMPARE((-Value::real(2.5)).toDouble(), -2.5);
        QCOMPARE((-i16(5)).type(), Type::Integer);
        // 16-bit integers reach one further down than up: 32768 does not fit, so the lowest one
        // has no negative.
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, -i16(-32768));
    }

    // Storing a double as single: values that round to FLT_MAX still fit;
    // the first one that rounds to infinity does not.
    void storingAsSingle_data()
    {
        // FLT_MAX is 2^128 - 2^104, and the next step would be 2^128. The edge 0x1.ffffffp127 is
        // 2^128 - 2^103, exactly midway, and the tie goes to 2^128, which no single holds. The
        // double just below the edge still rounds to FLT_MAX.
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("fits");
        QTest::newRow("1234567.8 rounds") << 1234567.8 << true;
        QTest::newRow("FLT_MAX") << double(FLT_MAX) << true;
        QTest::newRow("just below the rounding edge") << std::nextafter(0x1.ffffffp127, 0.0) << true;
        QTest::newRow("the rounding edge") << 0x1.ffffffp127 << false;
        QTest::newRow("negative edge") << -0x1.ffffffp127 << false;
        QTest::newRow("6e38") << 6e38 << false;
        // Too small a number becomes 0 without an error, as underflow does in the operations.
        QTest::newRow("below the smallest single gives 0") << 1e-50 << true;
    }
    void storingAsSingle()
    {
        QFETCH(double, number);
        QFETCH(bool, fits);
        try {
            const float s = Value::real(number).toSingle();
            QVERIFY(fits);
            QVERIFY(std::isfinite(s));
            QCOMPARE(s, static_cast<float>(number));
        } catch (const forms::RuntimeError& e) {
            QVERIFY(!fits);
            QCOMPARE(e.kind(), ErrorKind::Overflow);
        }
    }

    void storingText()
    {
        // A text is not read as a number when a number is asked for; turning text into a number is
        // the work of Val.
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, (void)Value::text("12").toDouble());
        QCOMPARE(Value::real(-2.5).toText(), "-2.5");
        // A Single is written with its 7 digits and the leading blank, as Str does it.
        QCOMPARE(Value::single(1234567.75f).toText(), " 1234568");
        // An empty Value counts as 0 in sums but is written as no text at all, not as a 0.
        QCOMPARE(Value().toText(), "");
    }

    // The error comes while the Value is being made, so inf and nan are stopped before an
    // operation can meet them.
    void nonFiniteNeverStored()
    {
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, Value::real(HUGE_VAL));
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, Value::real(std::nan("")));
        QVERIFY_THROWS_EXCEPTION(forms::RuntimeError, Value::single(HUGE_VALF));
    }

    // Despite its name sqr gives the square root: 16 gives 4. Negative zero passes as a zero,
    // while any number below it, however small, is an invalid argument: no tolerance is applied
    // around 0.
    void squareRoot()
    {
        QCOMPARE(forms::sqr(16), 4.0);
        QCOMPARE(forms::sqr(-0.0), 0.0);
        try {
            forms::sqr(-1e-300);
            QFAIL("no error");
        } catch (const forms::RuntimeError& e) {
            QCOMPARE(e.kind(), ErrorKind::InvalidArgument);
        }
    }
};

QTEST_APPLESS_MAIN(TestValue)
#include "test_value.moc"
