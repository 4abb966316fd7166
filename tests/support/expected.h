#pragma once
// What the programs show, read from expected.json: the one table of window
// titles, client areas and texts that the Python tests read too
// (expected.py). A key the table lacks ends the test run naming it.

#include "forms/errors.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace testing::expected {

// The title of the program's window.
QString title(const QString& program);
// The client area of the program's window, in pixels at scale 1.
QSize client(const QString& program);
// (title, prompt) of each input dialog the program opens, in order.
std::vector<std::pair<QString, QString>> dialogs(const QString& program);
// One text of the program: text("Tolvek4", "no solution"),
// text("Tolvek2", "buttons", "Command2").
QString text(const QString& program, const QString& key, const QString& name = {});
// A list of texts of the program ("rows", "lines"), each · a blank again.
QStringList texts(const QString& program, const QString& key);
// The captions of an input dialog's buttons, in order.
QStringList inputDialogButtons();
// The Tajik name a button's action is listed and carried out by, and what it
// does, by Qt's name for the action ("Press", "SetFocus", "Toggle", "ShowMenu").
QString actionName(const QString& action);
QString actionDescription(const QString& action);
// The items of a text field's context menu, in order, with their mnemonics.
QStringList textFieldMenu();
// The report of a run-time error, word for word: "Overflow",
// "DivisionByZero", "WrongKind", "InvalidArgument", "OutOfMemory", "Other".
QString report(const QString& kind);
QString report(forms::ErrorKind kind);
// The names of all reports, for the tests that go over every text shown.
QStringList reportKinds();

// A font as QFontInfo sees it on the offscreen platform.
struct ResolvedFont {
    QString family;
    double points = 0; // 0: as the description gives
};
// The desktop's default control font.
ResolvedFont controlFont();
// The face that stands in for "MS Sans Serif".
QString standInFamily();

} // namespace testing::expected
