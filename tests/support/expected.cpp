/*
 * Reads one JSON file at the first call and hands out its entries as Qt values. The public
 * functions walk a path of keys from the cached table, for the most part through lookUp(), which
 * ends the process on an absent key so that a misspelt name cannot pass as an empty text. Lists of
 * texts go through strings(), which puts the blanks back; single texts are returned as they stand.
 * The fonts come from a branch of the table picked at compile time.
 */
#include "expected.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

namespace testing::expected {

namespace {

const QJsonObject& table()
{
    // A local static is built at the first call, so it also serves callers that run before main(),
    // as kTable in test_tolvek2.cpp does. The reference stays good until the process exits.
    static const QJsonObject all = [] {
        QFile file(QStringLiteral(TOLVEK_EXPECTED_JSON));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", TOLVEK_EXPECTED_JSON);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // A failed parse gives a null document, so this one check catches broken JSON as well as a
        // top level that is an array.
        if (!document.isObject())
            qFatal("%s: %s", TOLVEK_EXPECTED_JSON, qPrintable(error.errorString()));
        return document.object();
    }();
    return all;
}

QJsonValue lookUp(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = object.value(key);
    // Only an absent key is Undefined. A key that holds null or another type passes, and becomes
    // an empty text, list or object when the caller converts it.
    if (value.isUndefined())
        qFatal("expected.json has no %s in %s", qPrintable(key), qPrintable(where));
    return value;
}

QJsonObject program(const QString& name)
{
    return lookUp(lookUp(table(), QStringLiteral("programs"), QStringLiteral("the table")).toObject(), name,
                  QStringLiteral("programs"))
        .toObject();
}

// Works on its own copy: "···7" comes back as "   7".
QString blanks(QString text)
{
    return text.replace(QChar(u'·'), QLatin1Char(' '));
}

QStringList strings(const QJsonArray& array)
{
    QStringList all;
    for (const QJsonValue& v : array)
        all << blanks(v.toString());
    return all;
}

// One text of a button's action in the table: its "name" or "description".
QString actionText(const QString& action, const QString& key)
{
    const QJsonObject actions = lookUp(table(), QStringLiteral("actions"), QStringLiteral("the table")).toObject();
    return lookUp(lookUp(actions, action, QStringLiteral("actions")).toObject(), key, action).toString();
}

} // namespace

QString title(const QString& name)
{
    return lookUp(program(name), QStringLiteral("title"), name).toString();
}

QSize client(const QString& name)
{
    const QJsonArray size = lookUp(program(name), QStringLiteral("client"), name).toArray();
    // The array is width, then height; an entry that is absent or not a number counts as 0.
    return {size.at(0).toInt(), size.at(1).toInt()};
}

std::vector<std::pair<QString, QString>> dialogs(const QString& name)
{
    std::vector<std::pair<QString, QString>> all;
    // Read with value() and not lookUp(), so a program without "dialogs" gives an empty list and
    // does not end the run.
    for (const QJsonValue& d : program(name).value(QStringLiteral("dialogs")).toArray())
        all.emplace_back(d[QStringLiteral("title")].toString(), d[QStringLiteral("prompt")].toString());
    return all;
}

QString text(const QString& name, const QString& key, const QString& entry)
{
    const QJsonValue value = lookUp(program(name), key, name);
    return entry.isEmpty() ? value.toString() : lookUp(value.toObject(), entry, name + " " + key).toString();
}

QStringList texts(const QString& name, const QString& key)
{
    return strings(lookUp(program(name), key, name).toArray());
}

QStringList inputDialogButtons()
{
    return strings(lookUp(table(), QStringLiteral("input dialog buttons"), QStringLiteral("the table")).toArray());
}

QString actionName(const QString& action)
{
    return actionText(action, QStringLiteral("name"));
}

QString actionDescription(const QString& action)
{
    return actionText(action, QStringLiteral("description"));
}

QStringList textFieldMenu()
{
    return strings(lookUp(table(), QStringLiteral("text field menu"), QStringLiteral("the table")).toArray());
}

QString report(const QString& kind)
{
    return lookUp(lookUp(table(), QStringLiteral("reports"), QStringLiteral("the table")).toObject(), kind,
                  QStringLiteral("reports"))
        .toString();
}

QString report(forms::ErrorKind kind)
{
    // Without a default the compiler can warn of an enumerator that has no case; a value outside
    // the enum falls through to qFatal(), which does not return.
    switch (kind) {
    case forms::ErrorKind::Overflow: return report(QStringLiteral("Overflow"));
    case forms::ErrorKind::DivisionByZero: return report(QStringLiteral("DivisionByZero"));
    case forms::ErrorKind::WrongKind: return report(QStringLiteral("WrongKind"));
    case forms::ErrorKind::InvalidArgument: return report(QStringLiteral("InvalidArgument"));
    }
    qFatal("no report for error kind %d", int(kind));
}

QStringList reportKinds()
{
    // keys() sorts the names, so their order is not that of the file.
    return lookUp(table(), QStringLiteral("reports"), QStringLiteral("the table")).toObject().keys();
}

namespace {

// The fonts of this build's platform: the Linux desktop's, or under Wine.
QJsonObject fontTable()
{
    const QJsonObject fonts = lookUp(table(), QStringLiteral("fonts"), QStringLiteral("the table")).toObject();
#if defined(Q_OS_WIN)
    // The Wine fonts are nested inside "fonts" and need the same keys, "control" and "MS Sans
    // Serif", as the level around them.
    return lookUp(fonts, QStringLiteral("under Wine"), QStringLiteral("fonts")).toObject();
#else
    return fonts;
#endif
}

} // namespace

ResolvedFont controlFont()
{
    const QJsonObject fonts = fontTable();
    const QJsonObject control = lookUp(fonts, QStringLiteral("control"), QStringLiteral("fonts")).toObject();
    // An absent "points" gives 0, which ResolvedFont reads as the description's own size.
    return {control.value(QStringLiteral("family")).toString(), control.value(QStringLiteral("points")).toDouble()};
}

QString standInFamily()
{
    const QJsonObject fonts = fontTable();
    return lookUp(fonts, QStringLiteral("MS Sans Serif"), QStringLiteral("fonts"))
        .toObject()
        .value(QStringLiteral("family"))
        .toString();
}

} // namespace testing::expected
