#pragma once
// Qt's own texts in Tajik: the context menus of text fields and scroll bars,
// and what Qt hands a screen reader (action names, role names). The programs
// are Tajik programs, so the catalogue is installed whatever the locale.

namespace forms::detail {

// Installs the catalogue compiled into the program (translations/qtbase_tg.ts)
// on the running application. Once an application; later calls do nothing.
void installTranslation();

} // namespace forms::detail
