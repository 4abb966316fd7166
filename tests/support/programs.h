#pragma once
// The four programs' windows, opened in-process as their users get them, and
// the one action that makes each show what it is for: Tolvek3 adds 2 and 3 as
// it starts, Tolvek1 prints its table, Tolvek2 lists it, Tolvek4 solves
// x^2 - 3x + 2 = 0.

#include "tests/support/controls.h"
#include "tests/support/modal.h"

#include "forms/form.h"
#include "inspect/inspect.h"

#include "table-print/Tolvek1.h"
#include "table-list/Tolvek2.h"
#include "sum/Tolvek3.h"
#include "quadratic/Tolvek4.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace programs {

struct Program {
    QString name;
    const forms::FormDescription* description;
    std::function<std::unique_ptr<forms::Form>()> open; // builds the window, raises Load, shows it
    QStringList atStart; // typed into the dialogs that opening brings, one each ("" for a message box)
    QString button;      // pressed for the main action; empty when opening is the main action
    QStringList onPress; // typed into the dialogs that the press brings
};

template <typename F>
std::unique_ptr<forms::Form> openWindow()
{
    auto form = std::make_unique<F>();
    forms::inspect::show(*form);
    return form;
}

template <typename F>
Program program(QStringList atStart, QString button, QStringList onPress)
{
    return {QString::fromLatin1(F::title),
            &F::description,
            &openWindow<F>,
            std::move(atStart),
            std::move(button),
            std::move(onPress)};
}

inline std::vector<Program> all()
{
    std::vector<Program> all;
    all.push_back(program<Tolvek1>({}, "Command1", {}));
    all.push_back(program<Tolvek2>({}, "Command1", {}));
    all.push_back(program<Tolvek3>({"2", "3", ""}, {}, {}));
    all.push_back(program<Tolvek4>({}, "Command1", {"1", "-3", "2"}));
    return all;
}

// A QTest data table with one row for each program, its name in column "program".
inline void rows()
{
    QTest::addColumn<QString>("program");
    for (const Program& p : all())
        QTest::newRow(qPrintable(p.name)) << p.name;
}

inline const Program& find(const QString& name)
{
    static const std::vector<Program> opened = all();
    for (const Program& p : opened)
        if (p.name == name)
            return p;
    qFatal("no program %s", qPrintable(name));
}

// Sees each dialog while it is shown, before it is answered.
using DialogInspector = std::function<void(QWidget* dialog)>;

// Opens the program's window and carries out its main action, answering each
// dialog (testing::answer). Fails the running test when
// a dialog that should come does not.
inline std::unique_ptr<forms::Form> afterMainAction(const Program& p, const DialogInspector& inspect = {})
{
    testing::ModalScript script;
    for (const QString& answer : p.atStart + p.onPress) {
        script.then([answer, inspect](QWidget* dialog) {
            if (inspect)
                inspect(dialog);
            testing::answer(dialog, answer);
        });
    }
    std::unique_ptr<forms::Form> form = p.open();
    if (!p.button.isEmpty()) {
        testing::control<QAbstractButton>(*form, p.button)->click();
    }
    if (!script.done())
        QTest::qFail(qPrintable(QStringLiteral("%1: %2 dialog(s) seen of %3")
                                    .arg(p.name)
                                    .arg(script.seen().size())
                                    .arg(p.atStart.size() + p.onPress.size())),
                     __FILE__, __LINE__);
    return form;
}

} // namespace programs
