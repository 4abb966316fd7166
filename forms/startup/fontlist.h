#pragma once
// The list of installed fonts, read on a helper thread while the window's
// controls are built (fontlist.cpp).

#include <thread>

namespace forms::detail {

// Qt reads the list of installed fonts when the first text is measured: in
// Tolvek4 while its text box is built, elsewhere when the window is shown or
// painted. A program reads it on a helper thread while its window's controls
// are built; Qt's font database is safe from any thread and does the reading
// once. Joined before the window goes.
class FontListReader {
public:
    FontListReader();
    ~FontListReader();
    FontListReader(const FontListReader&) = delete;
    FontListReader& operator=(const FontListReader&) = delete;

private:
    std::thread m_thread;
};

} // namespace forms::detail
