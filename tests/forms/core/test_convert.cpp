// Val and Str: what text reads as which double, where reading stops, and how
// doubles and singles are written for the user.

#include "forms/convert.h"
#include "forms/errors.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using forms::ErrorKind;
using forms::RuntimeError;

namespace {

// Val never gives inf: a row expecting it expects RuntimeError(Overflow).
constexpr double kOverflow = std::numeric_limits<double>::infinity();
// This is 2^-1074, the distance between neighbouring subnormals. Half of it, 2^-1075 or about
// 2.47e-324, decides whether a tiny text reads as 0 or as this value.
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();

// Seventeen significant digits tell any two different doubles apart, so a failure message never
// shows the same digits for two neighbours.
QByteArray show(double v)
{
    return QByteArray::number(v, 'g', 17);
}

// Passes when the call throws RuntimeError with the kind Overflow. An exception of another type is
// not caught here and leaves the helper. A failed check returns from this helper, not from the
// test function that called it.
template <typename Call>
void verifyOverflow(Call call)
{
    try {
        call();
        QFAIL("no overflow");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.kind(), ErrorKind::Overflow);
    }
}

// Compares bit for bit, so 0 and -0 differ and no tolerance hides a wrong last bit.
void verifyVal(const QString& text, double expected)
{
    // Infinity here is a marker, not a value to compare with. The positive one also stands for
    // texts below the range, so the row for -1e309 expects kOverflow too.
    if (expected == kOverflow)
        return verifyOverflow([&] { forms::val(text); });
    const double v = forms::val(text);
    QVERIFY2(std::bit_cast<std::uint64_t>(v) == std::bit_cast<std::uint64_t>(expected),
             "got " + show(v) + ", expected " + show(expected));
}

// The piece is read as UTF-8 and the count is in pieces, not in QChars. An emoji takes two QChars,
// so half a million of them make a text of a million.
QString repeated(const char* piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

// The exact value m * 2^e as decimal digits N and a scale k, m * 2^e = N * 10^-k.
struct Exact {
    std::vector<int> digits; // N, least significant first
    // Never negative: a positive e is multiplied into the digits and leaves the scale at 0.
    int k = 0;
};

// Works on a vector of digits because the numbers outgrow 64 bits: with e = -1075 there are
// hundreds of digits. For example m = 3, e = -2 gives 3 * 5 * 5 = 75 with k = 2, which is 0.75.
// With m = 0 the vector stays empty, and addMidpoint cannot work with that.
Exact exactDecimal(std::uint64_t m, int e)
{
    Exact x;
    for (; m != 0; m /= 10)
        x.digits.push_back(int(m % 10));
    // Long multiplication in place, lowest digit first. For 75 * 5 the digits are 5, 7: 25 leaves
    // 5 and carries 2, then 35 + 2 = 37 leaves 7 and carries 3, and the loop after it appends the
    // 3 to give 375.
    const auto multiply = [&](int factor) {
        int carry = 0;
        for (int& d : x.digits) {
            carry += d * factor;
            d = carry % 10;
            carry /= 10;
        }
        for (; carry != 0; carry /= 10)
            x.digits.push_back(carry % 10);
    };
    // At most one of the two loops runs, depending on the sign of e. For e = 0 neither does, and N
    // is m itself.
    for (int i = 0; i < e; ++i)
        multiply(2);
    for (int i = 0; i < -e; ++i) // 2^-1 = 5 * 10^-1
        multiply(5);
    // Each factor of 5 stood for one halving and moved the decimal point by one place, so the
    // scale equals the number of halvings.
    x.k = e < 0 ? -e : 0;
    return x;
}

// The digits are stored lowest first, so they are walked backwards to be written in reading order.
QString digitText(const std::vector<int>& digits)
{
    QString text;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d)
        text += QChar(u'0' + *d);
    return text;
}

// The exact midpoint m * 2^e, and the numbers 10^-(k+1) above and below it.
void addMidpoint(const char* name, std::uint64_t m, int e, double below, double at, double above)
{
    // An odd m makes m * 2^e a midpoint when 2^(e+1) is the spacing of the doubles there. The
    // caller picks m and e that way and passes the three results for below, at and above the
    // midpoint.
    Exact x = exactDecimal(m, e);
    const QString n = digitText(x.digits);
    // Subtracts 1 from N with a borrow: zeros at the low end turn into 9 and the first digit that
    // is not 0 drops by one, as 500 becomes 499. The loop has no bound of its own and relies on N
    // being greater than 0.
    std::size_t i = 0;
    for (; x.digits[i] == 0; ++i)
        x.digits[i] = 9;
    --x.digits[i];
    const QString nMinusOne = digitText(x.digits);
    const QString scale = QString::number(-x.k);
    // One more digit needs an exponent one lower. With N = 75 and k = 2 the three texts are 75e-2,
    // 751e-3 and 749e-3, that is 0.75, 0.751 and 0.749. The last one is N - 1 followed by a 9,
    // because 10 * 74 + 9 = 749.
    const QString finer = QString::number(-x.k - 1);
    QTest::addRow("%s, exactly", name) << n + "e" + scale << at;
    QTest::addRow("%s, just above", name) << n + "1e" + finer << above;
    QTest::addRow("%s, just below", name) << nMinusOne + "9e" + finer << below;
}

// x rounded to `digits` significant digits, by the C library.
double rounded(double x, int digits)
{
    // With 15 digits the longest text has 22 characters and the closing NUL: a sign, 15 digits,
    // the point, e, the exponent's sign and three exponent digits.
    char text[40];
    // The precision of %e counts the digits after the point, and one digit stands before it, hence
    // digits - 1. Two thirds at 15 digits gives 6.66666666666667e-01.
    std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
    return std::strtod(text, nullptr);
}

// What Str may write: a sign, then a whole number, a fraction without a 0
// before the point, or a mantissa and an exponent; never a trailing zero
// after the point.
const QRegularExpression
    kStrForm(QStringLiteral(R"(^[ -](0|[1-9]\d*|[1-9]\d*\.\d*[1-9]|\.\d*[1-9]|[1-9](\.\d*[1-9])?E[+-]\d\d\d?)$)"));

using BitsGenerator = std::function<std::uint64_t(std::mt19937_64&)>;
using TextGenerator = std::function<QString(std::mt19937_64&)>;

} // namespace

// Lets the function objects be stored as test data, so that addColumn and QFETCH accept them. The
// macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(BitsGenerator)
Q_DECLARE_METATYPE(TextGenerator)

class TestConvert : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with val() by name and runs val() once per row. The column names and
    // types must match the QFETCH lines there.
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        // Answers typed into the input dialogs.
        // clang-format off
        QTest::newRow("whole number") << "2" << 2.0;
        QTest::newRow("decimal") << "1.5" << 1.5;
        QTest::newRow("negative") << "-4" << -4.0;
        QTest::newRow("cancel gives the empty text") << "" << 0.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("half") << "0.5" << 0.5;
        QTest::newRow("quarter") << "0.25" << 0.25;
        QTest::newRow("eight digits") << "1234567.8" << 1234567.8;
        QTest::newRow("comma ends the number") << "1,5" << 1.0;
        QTest::newRow("letters end the number") << "12abc" << 12.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("plus sign") << "+5" << 5.0;
        QTest::newRow("no digit before the point") << ".5" << 0.5;
        QTest::newRow("no digit after the point") << "5." << 5.0;
        QTest::newRow("second point ends the number") << "1.2.3" << 1.2;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("two signs") << "--1" << 0.0;
        QTest::newRow("sign after the number ends it") << "5-3" << 5.0;
        // The sign survives when a digit was read, so this gives -0.0. The next row has a sign but
        // no number and gives plain 0, and the bitwise comparison tells the two apart.
        QTest::newRow("negative zero") << "-0" << -0.0;
        QTest::newRow("text after a sign") << "-abc" << 0.0;

        // Blanks, tabs and line breaks are skipped wherever they stand.
        QTest::newRow("blanks between digits") << "1 2 3" << 123.0;
        QTest::newRow("blanks around sign and point") << " - 1 . 5" << -1.5;
        QTest::newRow("tabs and line breaks") << "\t\n\r 7\t8\r\n" << 78.0;
        // Without the blanks this is 1e-03. Blanks may stand between the e, its sign and its
        // digits.
        QTest::newRow("blanks in the exponent") << "1 e - 0 3" << 0.001;
        QTest::newRow("only blanks") << "   " << 0.0;

        // Exponents.
        QTest::newRow("exponent") << "1e5" << 1e5;
        QTest::newRow("capital exponent") << "2.5E3" << 2500.0;
        QTest::newRow("positive exponent") << "1e+5" << 1e5;
        QTest::newRow("negative exponent") << "25e-3" << 0.025;
        // An e belongs to the number only if at least one digit follows it, with or without a sign
        // between. Otherwise the mantissa alone counts, as in this row and the next two.
        QTest::newRow("exponent without digits") << "1e" << 1.0;
        QTest::newRow("exponent sign without digits") << "1e+" << 1.0;
        QTest::newRow("exponent followed by letters") << "3E-x" << 3.0;
        QTest::newRow("second exponent ends the number") << "1e5e3" << 1e5;
        QTest::newRow("exponent without mantissa") << "e5" << 0.0;
        QTest::newRow("exponent after a point alone") << ".e5" << 0.0;
        QTest::newRow("D is no exponent") << "1d5" << 1.0;
        QTest::newRow("Cyrillic е is no exponent") << QStringLiteral(u"1е5") << 1.0;
        QTest::newRow("exponent with leading zeros") << "1e0000000000000000000005" << 1e5;
        // A zero mantissa must win over the exponent. Judging the exponent alone would report an
        // overflow here.
        QTest::newRow("zero with a huge exponent") << "0e999999999999999999999" << 0.0;
        QTest::newRow("zero point zeros with a huge exponent") << "0.000e99999" << 0.0;
        // The mantissa is 10^-1001 and the exponent adds 1000, which gives 10^-1. Neither part may
        // be cut to the range of a double before the two are combined.
        QTest::newRow("exponent makes up for leading zeros") << "0." + repeated("0", 1000) + "1e1000" << 0.1;

        // Texts that other readers take for special values or other bases.
        QTest::newRow("inf") << "inf" << 0.0;
        QTest::newRow("infinity") << "Infinity" << 0.0;
        QTest::newRow("negative infinity") << "-inf" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
        // The 0 is read as a number and the x ends it, so the result is 0 and not 16.
        QTest::newRow("hexadecimal") << "0x10" << 0.0;
        QTest::newRow("hexadecimal float") << "0x1p3" << 0.0;

        // Unicode: only ASCII digits are digits, only the four blanks are blanks.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral(u"\u0661\u0662") << 0.0;
        QTest::newRow("Arabic-Indic digit ends the number") << QStringLiteral(u"1\u0662") << 1.0;
        QTest::newRow("fullwidth digit") << QStringLiteral(u"\uFF11") << 0.0;
        QTest::newRow("superscript two") << QStringLiteral(u"3\u00B2") << 3.0;
        QTest::newRow("no-break space is no blank") << QStringLiteral(u"1\u00A02") << 1.0;
        QTest::newRow("right-to-left mark before") << QStringLiteral(u"\u200F5") << 0.0;
        QTest::newRow("emoji ends the number") << QStringLiteral(u"1\U0001F600" u"2") << 1.0;
        // A QString can hold a NUL in the middle, so this text has three characters, and the 2
        // must stay unread because the NUL is neither a digit nor a blank.
        QTest::newRow("NUL ends the number") << QString(u'1') + QChar(0) + u'2' << 1.0;
        // Half a surrogate pair is not valid UTF-16, yet it must simply end the number like any
        // other foreign character.
        QTest::newRow("lone high surrogate") << QString(u'5') + QChar(0xD800) + u'1' << 5.0;
        QTest::newRow("lone low surrogate first") << QString(QChar(0xDC00)) + u'1' << 0.0;

        // Correct rounding, however many digits.
        QTest::newRow("0.1") << "0.1" << 0.1;
        QTest::newRow("30 digits") << "123456789012345678901234567890" << 123456789012345678901234567890.0;
        // Between 2^53 and 2^54 the doubles are 2 apart, so an odd whole number lies exactly
        // between two of them. The tie goes to the one with the even mantissa: ...993 goes down to
        // ...992, while ...995 goes up to ...996.
        QTest::newRow("2^53 + 1 ties to even below") << "9007199254740993" << 9007199254740992.0;
        QTest::newRow("2^53 + 3 ties to even above") << "9007199254740995" << 9007199254740996.0;
        QTest::newRow("just above 2^53 + 1") << "9007199254740993.00000000000000000000001" << 9007199254740994.0;
        QTest::newRow("just below 2^53 + 1") << "9007199254740992.99999999999999999999999" << 9007199254740992.0;
        // Exactly halfway between 1 and the next double, 1 + 2^-52, with all digits written out.
        // Zeros after it change nothing, but a single later digit that is not 0 turns the tie into
        // rounding up.
        const QString onePlusHalfUlp = QStringLiteral("1.00000000000000011102230246251565404236316680908203125");
        QTest::newRow("1 + 2^-53 ties to even") << onePlusHalfUlp << 1.0;
        QTest::newRow("1 + 2^-53 with zeros after") << onePlusHalfUlp + repeated("0", 1000) << 1.0;
        // A reader that stops keeping digits must still remember that one it dropped was not 0, or
        // this would read as 1.
        QTest::newRow("1 + 2^-53 and a 1 past 1000 zeros")
            << onePlusHalfUlp + repeated("0", 1000) + "1" << std::nextafter(1.0, 2.0);
        QTest::newRow("1000 nines after the point") << "0." + repeated("9", 1000) << 1.0;
        QTest::newRow("1000 zeros before the exponent") << "1" + repeated("0", 1000) + "e-1000" << 1.0;
        // Moves the e through 21 neighbouring positions in the text, so that a reader which
        // handles digits in groups meets it at different places within a group.
        for (int zeros = 20; zeros <= 40; ++zeros) {
            QTest::addRow("exponent after %d zeros", zeros) << "1." + repeated("0", zeros) + "e5" << 1e5;
            QTest::addRow("signed exponent after %d zeros", zeros) << "1." + repeated("0", zeros) + "e-5" << 1e-5;
        }
        // The text is about 1.8e-324 below 2^-1022. The doubles here are about 4.9e-324 apart, so
        // 2^-1022 is still the nearest one.
        QTest::newRow("2^-1022 written short") << "2.2250738585072012e-308" << DBL_MIN;
        QTest::newRow("largest subnormal") << "2.2250738585072009e-308" << 2.2250738585072009e-308;

        // The ends of the range.
        QTest::newRow("largest double") << "1.7976931348623157e308" << DBL_MAX;
        // The edge is midway between DBL_MAX and 2^1024, at about 1.79769313486231581e308. This
        // text lies above it, while the one in the row before lies below.
        QTest::newRow("beyond the largest double") << "1.7976931348623159e308" << kOverflow;
        QTest::newRow("1e309") << "1e309" << kOverflow;
        QTest::newRow("negative beyond the range") << "-1e309" << kOverflow;
        QTest::newRow("1e400") << "1e400" << kOverflow;
        QTest::newRow("huge exponent") << "1e99999999999999999999" << kOverflow;
        QTest::newRow("310 digits") << "1" + repeated("0", 309) << kOverflow;
        QTest::newRow("smallest subnormal") << "4.9406564584124654e-324" << kDenormMin;
        // Half the smallest subnormal is about 2.47e-324. 3e-324 is above that and rounds up,
        // 2e-324 in the next row is below and rounds to 0.
        QTest::newRow("rounds up to the smallest subnormal") << "3e-324" << kDenormMin;
        QTest::newRow("rounds down to 0") << "2e-324" << 0.0;
        QTest::newRow("underflow") << "1e-400" << 0.0;
        // Underflow is no error and keeps the sign, so the result is -0.0.
        QTest::newRow("negative underflow") << "-1e-400" << -0.0;
        QTest::newRow("huge negative exponent") << "1e-99999999999999999999" << 0.0;
        // clang-format on
    }
    // valMidpoints() and valHugeInput() call this too. That works because QFETCH looks its columns
    // up by name in the current row, so their data functions must also supply text and expected
    // with these types.
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        verifyVal(text, expected);
    }

    // Numbers exactly between two neighbouring doubles take hundreds of digits
    // to write; the digit that decides the rounding is the last one.
    void valMidpoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // The largest subnormal, (2^52 - 1) * 2^-1074, one step below 2^-1022.
        const double largestSubnormal = std::nextafter(DBL_MIN, 0.0);
        // 2^-1075 lies midway between 0 and 2^-1074. The tie goes to 0, whose mantissa is even, so
        // only the text just above it gives the subnormal.
        addMidpoint("half the smallest subnormal", 1, -1075, 0.0, 0.0, kDenormMin);
        // In units of 2^-1074 this is 2^52 - 1/2. The tie goes to the even 2^52, which is DBL_MIN,
        // so here the exact text rounds up, whereas in the next row it rounds down to the same
        // double.
        addMidpoint("largest subnormal and 2^-1022", (1ull << 53) - 1, -1075, largestSubnormal, DBL_MIN, DBL_MIN);
        addMidpoint("2^-1022 and the next", (1ull << 53) + 1, -1075, DBL_MIN, DBL_MIN, std::nextafter(DBL_MIN, 1.0));
        // At 2^153 the doubles are 2^101 apart, and this number is 2^153 + 2^100. kOverflow serves
        // here just as the direction for nextafter.
        addMidpoint("2^153 and the next", (1ull << 53) + 1, 100, 0x1p153, 0x1p153, std::nextafter(0x1p153, kOverflow));
        // This is 2^1024 - 2^970, midway between DBL_MAX = 2^1024 - 2^971 and 2^1024. The tie
        // would go to 2^1024, which no double holds, so the exact midpoint already overflows.
        addMidpoint("largest double and 2^1024", (1ull << 54) - 1, 970, DBL_MAX, kOverflow, kOverflow);
    }
    // A slot of its own, so that Qt Test finds valMidpoints_data() for it.
    void valMidpoints() { val(); }

    // Long answers are read in one pass; their length alone never overflows.
    void valHugeInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        const int million = 1'000'000;
        // clang-format off
        QTest::newRow("a million digits after the point")
            << "0." + repeated("1234567890", million / 10) << 0.12345678901234567890;
        QTest::newRow("a million nines after the point") << "0." + repeated("9", million) << 1.0;
        QTest::newRow("a million digits before the point") << "1" + repeated("0", million) << kOverflow;
        // The digits alone are far past the range, so overflow may be decided only after the
        // exponent is read.
        QTest::newRow("a million zeros cancelled by the exponent")
            << "1" + repeated("0", million) + "e-1000000" << 1.0;
        // The 1 stands at place 1000001 after the point, so the value is 10^(1000005 - 1000001) =
        // 10^4.
        QTest::newRow("a million zeros after the point, then 1e1000005")
            << "0." + repeated("0", million) + "1e1000005" << 1e4;
        QTest::newRow("a million zeros after the point, then 1")
            << "0." + repeated("0", million) + "1" << 0.0;
        // The digit that breaks the tie is the last of more than a million, so the whole text has
        // to be looked at.
        QTest::newRow("1 + 2^-53 and a 1 past a million zeros")
            << "1.00000000000000011102230246251565404236316680908203125" + repeated("0", million) + "1"
            << std::nextafter(1.0, 2.0);
        // Past the 800 kept digits, a later 0 does not undo an earlier 1.
        QTest::newRow("1 + 2^-53, then a 1 and a 0 past the kept digits")
            << "1.00000000000000011102230246251565404236316680908203125" + repeated("0", 1000) + "10"
            << std::nextafter(1.0, 2.0);
        QTest::newRow("a million blanks inside") << "1" + repeated(" \t", million / 2) + "5" << 15.0;
        // The length of the exponent says nothing about its size: a million zeros and a 5 are
        // still 5.
        QTest::newRow("an exponent of a million digits") << "1e" + repeated("0", million) + "5" << 1e5;
        // The exponent must stop growing at some limit while it is being read, because a million
        // nines fit no integer type. The same holds for the negative one in the next row, which
        // must end at 0 and not at an overflow.
        QTest::newRow("a positive exponent of a million nines") << "1e" + repeated("9", million) << kOverflow;
        QTest::newRow("a negative exponent of a million nines") << "1e-" + repeated("9", million) << 0.0;
        QTest::newRow("a million emoji after the number") << "7" + repeated("\U0001F600", million / 2) << 7.0;
        // clang-format on
    }
    void valHugeInput()
    {
        QElapsedTimer timer;
        timer.start();
        // A failed check inside val() returns from val() alone, so the time is printed for failing
        // rows as well.
        val();
        // Printed, not judged: a slow reading shows here, a hang at the timeout.
        qInfo("%lld ms", static_cast<long long>(timer.elapsed()));
    }

    // Blanks are skipped wherever they stand, so strewing them into a text
    // changes neither the number nor which characters make it.
    void blanksChangeNothing_data()
    {
        QTest::addColumn<TextGenerator>("texts");
        QTest::newRow("doubles") << TextGenerator([](std::mt19937_64& random) {
            // The shortest text that reads back as the same double has at most 24 characters.
            // to_chars writes no closing NUL, so the length is taken from the pointer it returns.
            char text[32];
            // Random bits can also be inf or nan. Their texts hold no number, and stay that way
            // with blanks in them.
            const double x = std::bit_cast<double>(random());
            return QString::fromLatin1(text, std::to_chars(text, std::end(text), x).ptr - text);
        });
        QTest::newRow("number characters") << TextGenerator([](std::mt19937_64& random) {
            // Repeated characters are drawn more often: 0 and 9 fill four places of the 23 each,
            // the point two. The size is reduced by one below to leave out the closing NUL.
            static const char alphabet[] = "0123456789000999..eE+-x";
            QString text;
            // The length is 0 to 39, so the empty text comes up too.
            for (int n = int(random() % 40); n > 0; --n)
                text += QChar(alphabet[random() % (sizeof alphabet - 1)]);
            return text;
        });
    }
    void blanksChangeNothing()
    {
        QFETCH(TextGenerator, texts);
        // An error becomes an empty optional, so that a text which overflows can be compared with
        // its blanked form as well.
        const auto read = [](const QString& text) -> std::optional<forms::ParsedNumber> {
            try {
                return forms::parseNumber(text);
            } catch (const RuntimeError&) {
                return std::nullopt;
            }
        };
        // The two counts differ by the blanks inserted before the end of the number, so the
        // characters read are compared instead, without their blanks. Removing blanks and tabs is
        // enough, as no other kind is inserted below.
        const auto number = [](const QString& text, std::size_t consumed) {
            return text.left(qsizetype(consumed)).remove(u' ').remove(u'\t');
        };
        // The fixed seed draws the same numbers on every run, so a failure can be repeated.
        std::mt19937_64 random(7);
        for (int i = 0; i < 50'000; ++i) {
            const QString text = texts(random);
            QString blanked = text;
            // Inserts 0 to 3 blanks. The position runs from 0 to the size inclusive, so they can
            // also land before the first character and after the last.
            for (int n = int(random() % 4); n > 0; --n)
                blanked.insert(qsizetype(random() % (blanked.size() + 1)), random() % 2 ? u' ' : u'\t');
            const auto plain = read(text);
            const auto spread = read(blanked);
            const QByteArray context = '"' + text.toLatin1() + "\" / \"" + blanked.toLatin1() + '"';
            QVERIFY2(plain.has_value() == spread.has_value(), context);
            if (!plain)
                continue;
            QVERIFY2(std::bit_cast<std::uint64_t>(plain->value) == std::bit_cast<std::uint64_t>(spread->value),
                     context + ": " + show(plain->value) + " / " + show(spread->value));
            QCOMPARE(number(blanked, spread->consumed), number(text, plain->consumed));
        }
    }

    // How far Val read: up to the last character of the number, blanks inside
    // and before it included, blanks after it not; 0 when there is no number.
    void consumed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("consumed");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no number") << "abc" << 0;
        // Nothing counts as read without a digit, even though the blanks and the sign were passed
        // on the way.
        QTest::newRow("sign alone") << " - x" << 0;
        QTest::newRow("point alone") << "." << 0;
        QTest::newRow("digits then letters") << "12abc" << 2;
        QTest::newRow("blanks before") << "  12" << 4;
        QTest::newRow("blanks after are not read") << "12   x" << 2;
        QTest::newRow("blanks inside") << "1 2 3" << 5;
        // The text has nine characters. The 5 is the eighth, and the blank after it is not
        // counted.
        QTest::newRow("sign and point with blanks") << " - 1 . 5 " << 8;
        QTest::newRow("trailing point") << "5." << 2;
        QTest::newRow("exponent without digits") << "1e" << 1;
        // The reader has to go back to the end of the mantissa when the e and its sign turn out to
        // have no digits, and the blank before the e is given up too.
        QTest::newRow("exponent sign without digits") << "1 e + x" << 1;
        QTest::newRow("exponent") << "1e+5" << 4;
        QTest::newRow("exponent with blanks") << "1 e 5 " << 5;
        QTest::newRow("comma") << "1,5" << 1;
        // The part .5e-4990 adds 8 characters to the 5000 nines, and the z is not read. The value
        // is about 10^10, so nothing overflows.
        QTest::newRow("long number") << repeated("9", 5000) + ".5e-4990z" << 5000 + 8;
    }
    void consumed()
    {
        QFETCH(QString, text);
        QFETCH(int, consumed);
        QCOMPARE(forms::parseNumber(text).consumed, std::size_t(consumed));
    }

    // Str writes up to 15 significant digits and drops zeros at the end of the fraction. A number
    // that is not negative gets a blank where the minus would stand. Decimal exponents from -4 to
    // 14 give fixed notation, others the E form with at least two exponent digits.
    void strDoubles_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Numbers the programs show.
        QTest::newRow("whole number") << 5.0 << " 5";
        QTest::newRow("negative whole number") << -4.0 << "-4";
        QTest::newRow("product") << 81.0 << " 81";
        QTest::newRow("decimal") << 1.5 << " 1.5";
        QTest::newRow("negative decimal") << -2.5 << "-2.5";
        QTest::newRow("no 0 before the point") << 0.5 << " .5";
        QTest::newRow("negative without 0 before the point") << -0.5 << "-.5";
        QTest::newRow("quarter") << -0.25 << "-.25";
        QTest::newRow("zero") << 0.0 << " 0";
        // The sign of a negative zero is lost here, whereas Val keeps it for the text -0.
        QTest::newRow("negative zero") << -0.0 << " 0";
        // At 15 digits this is 1.41421356237310, and the 0 at the end goes away.
        QTest::newRow("15th digit 0 is dropped") << 1.4142135623730951 << " 1.4142135623731";
        QTest::newRow("negative root") << -1.4142135623730951 << "-1.4142135623731";
        QTest::newRow("two thirds rounds up") << 2.0 / 3.0 << " .666666666666667";
        QTest::newRow("one third") << 1.0 / 3.0 << " .333333333333333";
        // The sum is 0.30000000000000004 as a double. The difference from 0.3 sits in the 17th
        // digit and rounds away.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << " .3";
        QTest::newRow("eight digits") << 1234567.8 << " 1234567.8";

        // Where fixed notation ends: exponents -5, -4, 14 and 15.
        QTest::newRow("e=-5") << 0.00001 << " 1E-05";
        QTest::newRow("e=-5 with digits") << -0.000012345 << "-1.2345E-05";
        QTest::newRow("e=-4") << 0.0001 << " .0001";
        QTest::newRow("e=-4 with digits") << 0.00012345 << " .00012345";
        QTest::newRow("e=14") << 123456789012345.0 << " 123456789012345";
        QTest::newRow("e=14 with zeros") << 1e14 << " 100000000000000";
        QTest::newRow("e=15") << 1e15 << " 1E+15";
        QTest::newRow("e=15 with digits") << 1234567890123456.0 << " 1.23456789012346E+15";
        // The rounded number's exponent chooses the form.
        QTest::newRow("rounds up into e=15") << 999999999999999.5 << " 1E+15";
        QTest::newRow("16 nines round up into e=15") << 9.999999999999999e14 << " 1E+15";
        // At 15 digits this becomes 1.00000000000000e-4. Choosing the form from the exponent
        // before rounding, -5, would write 1E-04 instead.
        QTest::newRow("rounds up into e=-4") << 9.999999999999999e-5 << " .0001";
        QTest::newRow("rounds up to a whole number") << 99999.99999999999 << " 100000";

        // Exponent form.
        QTest::newRow("negative small") << -2.5e-7 << "-2.5E-07";
        QTest::newRow("two exponent digits") << 1e99 << " 1E+99";
        QTest::newRow("three exponent digits") << 1e100 << " 1E+100";
        QTest::newRow("15 digits in the mantissa") << 1.23456789012345678e100 << " 1.23456789012346E+100";
        QTest::newRow("negative large") << -1e20 << "-1E+20";
        QTest::newRow("small negative exponent") << 1e-100 << " 1E-100";
        QTest::newRow("largest double") << DBL_MAX << " 1.79769313486232E+308";
        QTest::newRow("most negative double") << -DBL_MAX << "-1.79769313486232E+308";
        QTest::newRow("smallest normal double") << DBL_MIN << " 2.2250738585072E-308";
        // Subnormals have fewer bits of precision, so the double nearest to 1e-310 already differs
        // from it in the 14th or 15th digit.
        QTest::newRow("subnormal") << 1e-310 << " 9.99999999999997E-311";
        QTest::newRow("smallest subnormal") << kDenormMin << " 4.94065645841247E-324";
        QTest::newRow("negative smallest subnormal") << -kDenormMin << "-4.94065645841247E-324";
    }
    void strDoubles()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(forms::str(value), text);
    }

    // A single is written with up to 7 digits, and fixed notation ends at exponent 6. The column
    // is float so that the value reaches Str as a single: widened to double, 0.1f would show as
    // .100000001490116.
    void strSingles_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("sum of halves") << 0.75f << " .75";
        // The nearest single is 1234567.75, which 7 digits round to 1234568.
        QTest::newRow("1234567.8 stored as single") << float(1234567.8) << " 1234568";
        QTest::newRow("negative sum") << -2.5f << "-2.5";
        QTest::newRow("whole number") << 5.0f << " 5";
        QTest::newRow("zero") << 0.0f << " 0";
        QTest::newRow("negative zero") << -0.0f << " 0";
        QTest::newRow("the single's own digits") << 0.1f << " .1";
        QTest::newRow("1.1") << 1.1f << " 1.1";
        QTest::newRow("7 digits") << 3.14159265f << " 3.141593";
        QTest::newRow("e=6") << 1234567.0f << " 1234567";
        QTest::newRow("e=6 rounded") << 999999.94f << " 999999.9";
        QTest::newRow("e=7") << 1e7f << " 1E+07";
        QTest::newRow("e=7 with digits") << 12345678.0f << " 1.234568E+07";
        QTest::newRow("2^24") << 16777216.0f << " 1.677722E+07";
        // The single just below 2 is about 1.9999999, and 7 digits round it to 2.
        QTest::newRow("rounds up to a whole number") << std::nextafter(2.0f, 0.0f) << " 2";
        QTest::newRow("rounds up into e=-4") << 0.0001f << " .0001";  // 9.99999974737875E-05
        QTest::newRow("e=-5") << 0.00001f << " 1E-05";
        QTest::newRow("largest single") << FLT_MAX << " 3.402823E+38";
        QTest::newRow("most negative single") << -FLT_MAX << "-3.402823E+38";
        QTest::newRow("smallest normal single") << FLT_MIN << " 1.175494E-38";
        QTest::newRow("smallest subnormal single") << std::numeric_limits<float>::denorm_min() << " 1.401298E-45";
        // clang-format on
    }
    void strSingles()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(forms::str(value), text);
    }

    // Str has no text for inf and nan and raises Overflow for all three, nan included. The cast to
    // float keeps them what they are, so the single form is tested with the same values.
    void strNotFinite()
    {
        for (const double v : {kOverflow, -kOverflow, std::numeric_limits<double>::quiet_NaN()}) {
            verifyOverflow([&] { forms::str(v); });
            verifyOverflow([&] { forms::str(float(v)); });
        }
    }

    // Val(Str(x)) is x rounded to 15 digits (7 for a single), and the text has
    // Str's form.
    void roundTrip_data()
    {
        QTest::addColumn<BitsGenerator>("bits");
        QTest::addColumn<bool>("single");
        // Random bits reach the whole range, subnormals included, but few of them fall where Str
        // uses fixed notation: about 63 of the 2046 binary exponents of normal doubles.
        const BitsGenerator anyBits = [](std::mt19937_64& random) { return random(); };
        // Fills that gap with numbers from 2^-30 to 2^61, about 9.3e-10 to 2.3e18. Both ends lie a
        // little outside the range of fixed notation, so both forms and the change between them
        // are met.
        const BitsGenerator nearOne = [](std::mt19937_64& random) {
            const double x = std::ldexp(std::uniform_real_distribution(1.0, 2.0)(random),
                                        std::uniform_int_distribution(-30, 60)(random));
            return std::bit_cast<std::uint64_t>(random() % 2 ? x : -x);
        };
        QTest::newRow("doubles of any bits") << anyBits << false;
        QTest::newRow("doubles from 1e-9 to 1e18") << nearOne << false;
        QTest::newRow("singles of any bits") << anyBits << true;
    }
    void roundTrip()
    {
        QFETCH(BitsGenerator, bits);
        QFETCH(bool, single);
        std::mt19937_64 random(20240611);
        for (int i = 0; i < 100'000; ++i) {
            const std::uint64_t b = bits(random);
            // A single takes the low 32 bits. Widening it to double is exact, so one variable
            // serves both cases below.
            const double x = single ? double(std::bit_cast<float>(std::uint32_t(b))) : std::bit_cast<double>(b);
            // Str throws for inf and nan, which strNotFinite() covers.
            if (!std::isfinite(x))
                continue;
            const QString text = single ? forms::str(float(x)) : forms::str(x);
            QVERIFY2(kStrForm.match(text).hasMatch(), qPrintable(text));
            const double back = forms::val(text);
            const double expected = rounded(x, single ? 7 : 15);
            // Compared by value, not by bits: a -0 is written as 0 and comes back without its
            // sign, and that must pass.
            if (back != expected)
                QFAIL(qPrintable(
                    QStringLiteral("%1 -> \"%2\" -> %3, expected %4").arg(show(x), text, show(back), show(expected))));
        }
    }
};

// Runs the tests without creating an application object. The moc output is included after it
// because the class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_APPLESS_MAIN(TestConvert)
#include "test_convert.moc"
