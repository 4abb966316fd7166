#pragma once
// What a window has printed, for screen readers: the window's accessible is
// read-only text, the printed lines since the last Cls joined by line ends,
// and every Print and Cls tells them what changed (AT-SPI's text-changed).

#include <QString>

#include <cstddef>
#include <vector>

class QAccessibleInterface;

namespace forms::detail {

class FormWindow;

// The accessible of a program's window: a window, named by its caption,
// whose text is what has been printed in it.
QAccessibleInterface* printedWindowInterface(FormWindow* window);

// Made just before a Print or Cls changes what a window shows; once out of
// scope, tells screen readers what was added or, with `clears`, removed.
// Costs nothing while no screen reader listens.
class PrintedTextChange {
public:
    PrintedTextChange(const FormWindow& window, bool clears = false);
    ~PrintedTextChange();
    PrintedTextChange(const PrintedTextChange&) = delete;
    PrintedTextChange& operator=(const PrintedTextChange&) = delete;

private:
    const FormWindow& m_window;
    bool m_listened;
    qsizetype m_length = 0;        // of the printed text before the change
    std::vector<QString> m_lines;  // before a Cls: what it removes
};

} // namespace forms::detail
