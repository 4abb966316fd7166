// What a window has printed, for screen readers (printedtext.h).

#include "accessible/printedtext.h"

#include <QAccessible>
#include <QTimer>

namespace forms::detail {

namespace {

qsizetype textLength(const std::vector<QString>& lines)
{
    qsizetype length = static_cast<qsizetype>(lines.size()) - 1; // the line ends
    for (const QString& line : lines)
        length += line.size();
    return length;
}

QString joined(const std::vector<QString>& lines)
{
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += lines[i];
    }
    return text;
}

} // namespace

QString printedText(const FormWindow& window)
{
    return joined(window.surface().lines());
}

int printedLength(const FormWindow& window)
{
    return int(textLength(window.surface().lines()));
}

void PrintedTextWatcher::aboutToChange(const PrintSurface& surface, bool clears)
{
    m_listened = QAccessible::isActive();
    m_lines.clear();
    if (!m_listened) {
        m_inserting = false;
        return;
    }
    if (clears) {
        tellInserted();            // what the Cls removes was told as printed first
        m_lines = surface.lines(); // shares the strings
    } else if (!m_inserting) {
        m_length = textLength(surface.lines());
    }
}

void PrintedTextWatcher::changed(const PrintSurface& surface)
{
    if (!m_listened)
        return;
    if (!m_lines.empty()) {
        // Cls: all that was printed goes, and nothing is left.
        const QString removed = joined(m_lines);
        m_lines.clear();
        if (!removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(const_cast<FormWindow*>(&m_window), 0, removed);
            QAccessible::updateAccessibility(&event);
        }
        return;
    }
    if (m_inserting || textLength(surface.lines()) <= m_length)
        return;
    m_inserting = true;
    QTimer::singleShot(0, &m_context, [this] { tellInserted(); });
}

// Print only appends, to the line of the print position and then new lines:
// all that was printed since m_length is one insertion there.
void PrintedTextWatcher::tellInserted()
{
    if (!m_inserting)
        return;
    m_inserting = false;
    if (!QAccessible::isActive())
        return;
    const QString text = printedText(m_window);
    if (text.size() <= m_length)
        return;
    QAccessibleTextInsertEvent event(const_cast<FormWindow*>(&m_window), int(m_length), text.mid(m_length));
    QAccessible::updateAccessibility(&event);
}

} // namespace forms::detail
