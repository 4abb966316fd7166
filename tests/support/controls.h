#pragma once
// Reaching a window's controls from a test, and the check every test's
// cleanup() makes: nothing is left open once a test's forms are gone.

#include "expected.h"

#include "inspect/inspect.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QWidget>

#include <vector>

namespace testing {

// `root` and every interface below it, parents before their children.
inline std::vector<QAccessibleInterface*> accessibleTree(QAccessibleInterface* root)
{
    std::vector<QAccessibleInterface*> nodes{root};
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (int c = 0; c < nodes[i]->childCount(); ++c)
            if (QAccessibleInterface* child = nodes[i]->child(c))
                nodes.push_back(child);
    return nodes;
}

// The control `name` of the form's window, as a W (QPushButton, QLineEdit,
// QListView...). A control that is missing or of another kind ends the test
// run with a line that names it: the test cannot go on without it.
template <typename W = QWidget>
W* control(const forms::Form& form, const QString& name)
{
    QWidget* found = forms::inspect::window(form) ? forms::inspect::window(form)->control(name) : nullptr;
    auto* w = qobject_cast<W*>(found);
    if (!w)
        qFatal("the window has no %s %s", W::staticMetaObject.className(), qPrintable(name));
    return w;
}

// The widget's font is the desktop's default control font, as expected.json
// gives it.
inline void verifyControlFont(const QWidget* w)
{
    const QFontInfo shown(w->font());
    const expected::ResolvedFont control = expected::controlFont();
    QCOMPARE(shown.family(), control.family);
    QCOMPARE(shown.pointSizeF(), control.points);
}

// The widget's font is "MS Sans Serif" at `points`, shown in its stand-in face.
inline void verifyStandIn(const QWidget* w, double points)
{
    const QFontInfo shown(w->font());
    QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(shown.family(), expected::standInFamily());
    QCOMPARE(shown.pointSizeF(), points);
    QCOMPARE(shown.weight(), int(QFont::Normal));
    QVERIFY(!shown.italic());
}

// For cleanup(): no dialog is open, and no top-level widget is left over.
inline void verifyNothingLeft()
{
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QStringList left;
    for (QWidget* w : QApplication::topLevelWidgets())
        left << QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->windowTitle());
    QVERIFY2(left.isEmpty(), qPrintable("left over: " + left.join(", ")));
}

} // namespace testing
