#pragma once
// What a window has printed, for screen readers: the window's interface
// (window.h) gives it as read-only text, the printed lines since the last Cls
// joined by line ends, and Print and Cls tell them what changed (AT-SPI's
// text-changed).

#include "widgets/formwindow.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <vector>

namespace forms::detail {

// What `window` has printed, as its interface gives it, and its length.
QString printedText(const FormWindow& window);
int printedLength(const FormWindow& window);

// Tells screen readers what the Prints added to `window`'s text and what
// each Cls removed: a Cls at once, the Prints that follow it together once
// the program goes back to its events, as one insertion. A press that prints
// a table in 180 Prints would otherwise send as many events, and a screen
// reader that has more than a hundred waiting drops what it was told
// meanwhile of any control but the focused one. Costs nothing while no screen
// reader listens.
class PrintedTextWatcher final : public PrintWatcher {
public:
    explicit PrintedTextWatcher(const FormWindow& window) : m_window(window) {}
    void aboutToChange(const PrintSurface& surface, bool clears) override;
    void changed(const PrintSurface& surface) override;

private:
    void tellInserted();

    const FormWindow& m_window;
    bool m_listened = false;
    bool m_inserting = false;     // printed text not told yet
    qsizetype m_length = 0;       // of the printed text before it
    std::vector<QString> m_lines; // before a Cls: what it removes
    QObject m_context;            // ends the pending telling with the watcher
};

} // namespace forms::detail
