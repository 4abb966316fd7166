// The application a program runs in, prepared once (application.h): its
// names, Qt's texts in Tajik, what screen readers are given, the face that
// stands in for the descriptions' and the window icon.

#include "startup/application.h"

#include "accessible/factory.h"
#include "platform/platform.h"
#include "startup/catalogue.h"
#include "widgets/handlers.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

#include <cstddef>
#include <cstring>

namespace forms {

void prepareApplication(const char* title)
{
    detail::setProgramTitle(title);
    detail::installTranslation();
    detail::installInterfaces();
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), detail::platform::sansSerifStandIns());
    QCoreApplication::setApplicationName(QString::fromUtf8(title));
    // The name of the program's desktop entry: the Wayland app_id, by which a
    // dock finds the entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TOLVEK_DESKTOP_ID_PREFIX ".") + QString::fromUtf8(title));
    // The icon's pictures are compiled in as raw pixels and copied into their
    // images as they are: decoding PNG would load the PNG library and ask
    // Qt's image format plugins, which then stay loaded.
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QResource pixels(QStringLiteral(":/icon/%1.argb32").arg(size));
        QImage image(size, size, QImage::Format_ARGB32);
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression
            || pixels.size() != image.sizeInBytes())
            continue;
        std::memcpy(image.bits(), pixels.data(), static_cast<std::size_t>(image.sizeInBytes()));
        icon.addPixmap(QPixmap::fromImage(image));
    }
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

} // namespace forms
