// Reading the list of installed fonts on a helper thread (fontlist.h).

#include "startup/fontlist.h"

#include <QFontDatabase>
#include <QStringList>

#include <system_error>

namespace forms::detail {

FontListReader::FontListReader()
{
    try {
        m_thread = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the list itself, when it needs it.
    }
}

FontListReader::~FontListReader()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace forms::detail
