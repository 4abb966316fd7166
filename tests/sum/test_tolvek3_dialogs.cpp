// Tolvek3's dialogs as the desktop meets them, in-process on the offscreen
// platform: the keypad's decimal key, whatever character the keyboard layout
// gives it, and the size of the input dialogs and of the message box, which
// is fixed and shows the whole title.

#include "sum/Tolvek3.h"
#include "tests/support/controls.h"
#include "tests/support/modal.h"

#include "inspect/inspect.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

using testing::ModalScript;

namespace {

// One key as Qt receives it: the key code, the text the layout gives it, and
// whether it lies on the keypad.
struct Key {
    Qt::Key code;
    QString text;
    bool keypad;
};
} // namespace
Q_DECLARE_METATYPE(QList<Key>)

namespace {

const Key kOne{Qt::Key_1, "1", false};
const Key kFive{Qt::Key_5, "5", false};

// The width of a title in the desktop's title font, in its bold face, which
// is what window managers draw titles in, with three title bar buttons of at
// least the font's height beside it.
int titleNeeds(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 3 * metrics.height();
}

// What a dialog's size allows: resizing or maximising.
bool sizeIsFixed(const QWidget* dialog)
{
    return dialog->minimumSize() == dialog->maximumSize() && dialog->size() == dialog->minimumSize()
           && !(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
}

} // namespace

class TestTolvek3Dialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { forms::prepareApplication(Tolvek3::title); }
    void cleanup() { testing::verifyNothingLeft(); }

    // The Tajik layout (tj) gives the keypad's decimal key KP_Separator, which
    // Qt receives as Key_Comma with the text "," on the keypad.
    void keypadDecimalKey_data()
    {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("tj layout: keypad comma") << QList<Key>{kOne, {Qt::Key_Comma, ",", true}, kFive}
                                                 << "1.5" << "Сумма  1.5+ 2= 3.5";
        QTest::newRow("us layout: keypad point") << QList<Key>{kOne, {Qt::Key_Period, ".", true}, kFive}
                                                 << "1.5" << "Сумма  1.5+ 2= 3.5";
        QTest::newRow("Arabic decimal separator on the keypad")
            << QList<Key>{kOne, {Qt::Key_unknown, QString(QChar(0x066B)), true}, kFive} << "1.5" << "Сумма  1.5+ 2= 3.5";
        QTest::newRow("main keys' comma stays") << QList<Key>{kOne, {Qt::Key_Comma, ",", false}, kFive}
                                                << "1,5" << "Сумма  1+ 2= 3";
        QTest::newRow("keypad digits") << QList<Key>{{Qt::Key_1, "1", true}, {Qt::Key_Comma, ",", true},
                                                     {Qt::Key_5, "5", true}}
                                       << "1.5" << "Сумма  1.5+ 2= 3.5";
        // clang-format on
    }
    void keypadDecimalKey()
    {
        QFETCH(QList<Key>, keys);
        QFETCH(QString, field);
        QFETCH(QString, message);
        QString typed;
        ModalScript script;
        script.then([&](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>();
            QVERIFY(edit);
            for (const Key& key : keys)
                QTest::sendKeyEvent(QTest::Click, edit, key.code, key.text,
                                    key.keypad ? Qt::KeypadModifier : Qt::NoModifier);
            typed = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        script.answer("2").key(Qt::Key_Return);
        Tolvek3 form;
        forms::inspect::show(form);
        QCOMPARE(script.seen().size(), 3);
        QCOMPARE(typed, field);
        QCOMPARE(form.msg, message);
    }

    // Each dialog while shown: fixed in size, as wide as its title needs; the
    // message box's text where a plain QMessageBox puts it.
    void dialogSizes()
    {
        struct Seen {
            QString title;
            QSize size;
            int needs;
            bool fixed;
            QPoint text;
        };
        QList<Seen> seen;
        const auto inspect = [&](QWidget* dialog) {
            QLabel* label = nullptr;
            for (QLabel* l : dialog->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    label = l;
            seen.append({dialog->windowTitle(), dialog->size(), titleNeeds(dialog->windowTitle()), sizeIsFixed(dialog),
                         label ? label->mapTo(dialog, QPoint(0, 0)) : QPoint()});
        };
        const auto answer = [&](const QString& text) {
            return [&, text](QWidget* dialog) {
                inspect(dialog);
                testing::answer(dialog, text);
            };
        };
        ModalScript script;
        script.then(answer("2")).then(answer("3")).then(answer(""));
        Tolvek3 form;
        forms::inspect::show(form);
        QCOMPARE(seen.size(), 3);
        for (const Seen& s : seen) {
            QVERIFY2(s.fixed, qPrintable(s.title));
            QVERIFY2(s.size.width() >= s.needs,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(s.title).arg(s.size.width()).arg(s.needs)));
        }

        QMessageBox plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setText(form.msg);
        plain.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        plain.setWindowTitle(seen[2].title);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QLabel* label = nullptr;
        for (QLabel* l : plain.findChildren<QLabel*>())
            if (l->text() == form.msg)
                label = l;
        QVERIFY(label);
        QCOMPARE(seen[2].text, label->mapTo(&plain, QPoint(0, 0)));
        QVERIFY2(seen[2].size.width() > plain.width(), "the message box is no wider than Qt makes it");
    }
};

QTEST_MAIN(TestTolvek3Dialogs)
#include "test_tolvek3_dialogs.moc"
