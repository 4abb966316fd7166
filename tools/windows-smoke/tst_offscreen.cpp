// A QtTest case run by ctest through wine-run: it only passes if the QT_*
// variables reached the Windows process (the offscreen platform is asked for
// by QT_QPA_PLATFORM) and that platform found fonts for Tajik letters.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QRawFont>
#include <QTest>

class OffscreenTest : public QObject {
    Q_OBJECT
private slots:
    void platformFromTheEnvironment() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen")); }
    void tajikLettersHaveGlyphs()
    {
        QLabel label(QStringLiteral("Салом, ҷаҳон!"));
        const QRawFont font = QRawFont::fromFont(label.font());
        QVERIFY(font.isValid());
        for (const QChar letter : QStringLiteral("ҷҳӣӯқғ"))
            QVERIFY2(font.supportsCharacter(letter), qPrintable(QStringLiteral("U+%1 in %2")
                                                                    .arg(letter.unicode(), 4, 16, QLatin1Char('0'))
                                                                    .arg(font.familyName())));
        QVERIFY(label.sizeHint().width() > QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("Салом")));
    }
};

QTEST_MAIN(OffscreenTest)
#include "tst_offscreen.moc"
