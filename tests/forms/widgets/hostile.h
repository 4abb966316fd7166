#pragma once
// Hostile answers for the input dialogs, and a way to give them as a user
// would: pasted into the dialog's field with Ctrl+V, then Enter.

#include "tests/support/expected.h"
#include "tests/support/modal.h"

#include "forms/errors.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>

namespace testing {

inline constexpr int kMegabyte = 1 << 20;

// What a field takes of a paste: its first 32767 UTF-16 units, Qt's default
// maximum length, which keeps a paste of any length answered at once.
inline constexpr int kFieldLength = 32767;
inline QString fieldHolds(const QString& pasted)
{
    return pasted.left(kFieldLength);
}

// A text of `bytes` bytes in UTF-8, made of `piece` over and over.
inline QString ofBytes(const QString& piece, int bytes)
{
    return piece.repeated(bytes / int(piece.toUtf8().size()));
}

// How long the program takes to answer an answer: from the Enter that gives
// it to the next dialog, or to the end of the handler. Pasting and drawing a
// megabyte in the field before that is the line edit's own work.
class ResponseTimer {
public:
    ResponseTimer() { m_clock.start(); }
    void answered() { m_answered = m_clock.elapsed(); }
    void dialogShown()
    {
        if (m_answered >= 0 && m_next < 0)
            m_next = m_clock.elapsed();
    }
    qint64 milliseconds() const { return (m_next >= 0 ? m_next : m_clock.elapsed()) - m_answered; }

private:
    QElapsedTimer m_clock;
    qint64 m_answered = -1;
    qint64 m_next = -1;
};

// Pastes `text` into the dialog's field, draws the dialog and presses Enter.
// What the field held is appended to `held`, so a test sees what of the
// answer arrived. With `timed`, the Enter starts the timer's measurement.
inline ModalScript& paste(ModalScript& script, const QString& text, QStringList* held = nullptr,
                          ResponseTimer* timer = nullptr, bool timed = false)
{
    return script.then([=](QWidget* dialog) {
        if (timer)
            timer->dialogShown();
        auto* field = dialog->findChild<QLineEdit*>();
        QVERIFY(field);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        field->grab(); // drawn as the user sees it, all of its text laid out
        if (held)
            held->append(field->text());
        if (timed)
            timer->answered();
        QTest::keyClick(field, Qt::Key_Return);
    });
}

// Closes a message box with Enter.
inline ModalScript& pressOk(ModalScript& script, ResponseTimer* timer = nullptr)
{
    return script.then([=](QWidget* dialog) {
        if (timer)
            timer->dialogShown();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
}

// The runtime's report of an error, word for word.
inline QString report(forms::ErrorKind kind)
{
    return expected::report(kind);
}

} // namespace testing
