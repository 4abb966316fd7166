// The Tajik catalogue of Qt's texts, compiled by lrelease and embedded as a
// resource of the forms library (CMakeLists.txt).

#include "startup/catalogue.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace forms::detail {

void installTranslation()
{
    // Owned by the application; a later application installs its own.
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    // Only fails on a broken build: the catalogue is compiled into the program.
    if (!translator->load(QStringLiteral(":/tolvek/translations/qtbase_tg.qm")))
        qWarning("the Tajik catalogue of Qt's texts is missing from the program");
    QCoreApplication::installTranslator(translator);
}

} // namespace forms::detail
