#pragma once
// Answers the modal dialogs a handler opens, one after another, and records
// what each showed: the one way the C++ tests answer dialogs. A test queues the answers, then runs the code that opens
// the dialogs; a dialog that never comes leaves its answer unused, which the
// test sees in seen().size().

#include "expected.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace testing {

// Answers a dialog as its user does. An input dialog: types `text` into its
// field and presses Enter, or for a null text (QString()) presses its Cancel
// button. The field is found by kind, not by the focus, which on a real
// display arrives when the X server says so, perhaps after the dialog is
// shown. A message box: presses Enter, its OK.
inline void answer(QWidget* dialog, const QString& text)
{
    if (qobject_cast<QMessageBox*>(dialog)) {
        QVERIFY2(text.isEmpty(), qPrintable("a message box takes no text: " + text));
        return QTest::keyClick(dialog, Qt::Key_Return);
    }
    if (text.isNull()) {
        const QString cancel = expected::inputDialogButtons().last();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == cancel)
                return button->click();
        QFAIL(qPrintable("no Cancel button in " + dialog->windowTitle()));
    }
    auto* field = dialog->findChild<QLineEdit*>();
    QVERIFY2(field, qPrintable("no field in " + dialog->windowTitle()));
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

struct SeenDialog {
    QString title;
    QString text;               // the prompt of an input box, the text of a message box
    QStringList buttons;        // captions, in order
    bool hasIcon = false;       // a message box's icon
    QStringList visibleWindows; // titles of the other top-level windows shown meanwhile
    QString parentTitle;        // the window it is centred on, if any
};

class ModalScript : public QObject {
public:
    using Action = std::function<void(QWidget* dialog)>;

    ModalScript()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start(5);
    }

    ModalScript& then(Action action)
    {
        m_actions.push_back(std::move(action));
        return *this;
    }
    // Answers the next input dialog: testing::answer().
    ModalScript& answer(const QString& text)
    {
        return then([text](QWidget* dialog) { testing::answer(dialog, text); });
    }
    ModalScript& key(Qt::Key key)
    {
        return then([key](QWidget* dialog) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, key);
        });
    }
    ModalScript& close()
    {
        return then([](QWidget* dialog) { dialog->close(); });
    }

    const QList<SeenDialog>& seen() const { return m_seen; }
    bool done() const { return m_actions.empty() && !m_current; }

private:
    void poll()
    {
        if (m_current || m_actions.empty())
            return;
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        m_current = dialog;
        m_seen.append(describe(dialog));
        Action action = std::move(m_actions.front());
        m_actions.pop_front();
        // Act outside the timer slot, so a nested event loop does not stall
        // the polling.
        QTimer::singleShot(0, dialog, [this, dialog, action] {
            action(dialog);
            QTimer::singleShot(0, this, [this] { release(); });
        });
    }
    void release()
    {
        if (m_current && m_current->isVisible())
            return QTimer::singleShot(5, this, [this] { release(); });
        m_current = nullptr;
    }

    static SeenDialog describe(QWidget* dialog)
    {
        SeenDialog s;
        s.title = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            s.text = box->text();
            s.hasIcon = box->icon() != QMessageBox::NoIcon;
        } else if (auto* label = dialog->findChild<QLabel*>()) {
            s.text = label->text();
        }
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->isVisible())
                s.buttons << b->text();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != dialog && w->isVisible() && !w->isModal())
                s.visibleWindows << w->windowTitle();
        if (QWidget* p = dialog->parentWidget())
            s.parentTitle = p->window()->windowTitle();
        return s;
    }

    QTimer m_timer;
    std::deque<Action> m_actions;
    QPointer<QWidget> m_current;
    QList<SeenDialog> m_seen;
};

} // namespace testing
