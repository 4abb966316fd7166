// A push button's interface for screen readers, with its actions named in
// Tajik (buttonactions.h).
//
// Qt's own interface for a push button is private to Qt, and an object has
// one interface only, so this one cannot wrap Qt's: it is built on
// QAccessibleWidget and gives what Qt's gives: the role, the states, the name
// from the caption without its mnemonic mark, the Enter key or the mnemonic
// as the accelerator, and the controlled relation to whatever the button's
// clicked() is connected to.
// tests/forms/accessible/test_action_names.cpp compares the two, case by case.

#include "accessible/buttonactions.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPushButton>

#include <array>

namespace forms::detail {

namespace {

// The index of the '&' that marks the mnemonic in `text`, or -1; "&&" is a
// literal '&'.
qsizetype mnemonicMark(const QString& text)
{
    for (qsizetype i = text.indexOf(u'&'); i != -1 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2)) {
        if (text.at(i + 1) != u'&')
            return i;
    }
    return -1;
}

QString withoutMnemonic(const QString& text)
{
    QString plain = text;
    if (const qsizetype mark = mnemonicMark(plain); mark != -1)
        plain.remove(mark, 1);
    return plain.replace(QLatin1String("&&"), QLatin1String("&"));
}

// Alt and the mnemonic's letter, as a screen reader names the key; empty
// without a mnemonic.
QString mnemonicKey(const QString& text)
{
    const qsizetype mark = mnemonicMark(text);
    if (mark == -1)
        return {};
    return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text.at(mark + 1);
}

class PushButtonInterface : public QAccessibleWidget {
public:
    explicit PushButtonInterface(QPushButton* button) : QAccessibleWidget(button)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (button()->isDown())
            state.pressed = true;
        if (button()->isDefault())
            state.defaultButton = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Accelerator) {
            if (button()->isDefault())
                text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            if (text.isEmpty())
                text = mnemonicKey(button()->text());
        } else if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutMnemonic(button()->text());
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    // The names the bridge hands a screen reader, and asks for back in doAction().
    QStringList actionNames() const override
    {
        QStringList names;
        for (const QString& action : qtActions())
            names << localizedActionName(action);
        return names;
    }

    void doAction(const QString& name) override
    {
        if (!widget()->isEnabled())
            return;
        const QString action = qtAction(name);
        if (action == pressAction())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }

    QString localizedActionName(const QString& name) const override
    {
        return QAccessibleWidget::localizedActionName(qtAction(name));
    }

    QString localizedActionDescription(const QString& name) const override
    {
        return QAccessibleWidget::localizedActionDescription(qtAction(name));
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (qtAction(name) == pressAction())
            return {button()->shortcut().toString()};
        return {};
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

    // The actions by Qt's identifiers: pressing while the button is enabled,
    // then setting the focus where the button takes it.
    QStringList qtActions() const
    {
        QStringList actions;
        if (widget()->isEnabled())
            actions << pressAction();
        return actions << QAccessibleWidget::actionNames();
    }

    // Qt's identifier of the action named `name` in either language; any
    // other name as it is.
    QString qtAction(const QString& name) const
    {
        const std::array<const QString*, 2> known{&pressAction(), &setFocusAction()};
        for (const QString* action : known)
            if (name == *action || name == QAccessibleWidget::localizedActionName(*action))
                return *action;
        return name;
    }
};

} // namespace

QAccessibleInterface* buttonInterface(QPushButton* button)
{
    return new PushButtonInterface(button);
}

} // namespace forms::detail
