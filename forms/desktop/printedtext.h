#pragma once
// What a window has printed, for screen readers: the window's accessible is
// read-only text, the printed lines since the last Cls joined by line ends,
// and every Print and Cls tells them what changed (AT-SPI's text-changed).

#include "widgets/formwindow.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace forms::detail {

// Presents every program window to screen readers as a window, named by its
// caption, whose text is what has been printed in it; once a process.
void presentPrintedText();

// Tells screen readers what each Print added to `window`'s text and what
// each Cls removed. Costs nothing while no screen reader listens.
class PrintedTextWatcher final : public PrintWatcher {
public:
    explicit PrintedTextWatcher(const FormWindow& window) : m_window(window) {}
    void aboutToChange(const PrintSurface& surface, bool clears) override;
    void changed(const PrintSurface& surface) override;

private:
    const FormWindow& m_window;
    bool m_listened = false;
    qsizetype m_length = 0;        // of the printed text before the change
    std::vector<QString> m_lines;  // before a Cls: what it removes
};

} // namespace forms::detail
