// What a window has printed, for screen readers (printedtext.h).

#include "desktop/printedtext.h"

#include "desktop/announcements.h"
#include "desktop/textboxtext.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTimer>

#include <algorithm>

namespace forms::detail {

namespace {

qsizetype textLength(const std::vector<QString>& lines)
{
    qsizetype length = static_cast<qsizetype>(lines.size()) - 1;  // the line ends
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

// The printed text of a window: its lines joined by "\n".
QString printedText(const FormWindow& window)
{
    return joined(window.surface().lines());
}

class PrintedWindow final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PrintedWindow(FormWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // The controls, then the status line (desktop/announcements.h).
    int childCount() const override { return QAccessibleWidget::childCount() + (statusLine() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        if (index == QAccessibleWidget::childCount())
            return statusLine();
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child == statusLine())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

    // ---- the text ----

    // -1 as the end is the end of the text.
    QString text(int start, int end) const override
    {
        const QString all = printedText(form());
        if (end < -1)
            return {};
        start = std::clamp(start, 0, int(all.size()));
        end = end == -1 ? int(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(textLength(form().surface().lines())); }
    // The caret is the print position, at the end of the text.
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}

    // Where a character is drawn, on the screen: lines start at the left edge,
    // one line of the window's font below the other.
    QRect characterRect(int offset) const override
    {
        if (offset < 0)
            return {};
        const auto& lines = form().surface().lines();
        const QFontMetrics metrics(form().font());
        int y = 0;
        for (const QString& line : lines) {
            if (offset <= line.size()) {
                const int x = metrics.horizontalAdvance(line.left(offset));
                const int width = offset < line.size() ? metrics.horizontalAdvance(line.at(offset)) : 0;
                return QRect(form().mapToGlobal(QPoint(x, y)), QSize(width, metrics.height()));
            }
            offset -= int(line.size()) + 1;
            y += metrics.height();
        }
        return {};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = form().mapFromGlobal(point);
        const auto& lines = form().surface().lines();
        const QFontMetrics metrics(form().font());
        if (local.y() < 0 || local.x() < 0 || metrics.height() <= 0)
            return -1;
        const std::size_t row = static_cast<std::size_t>(local.y() / metrics.height());
        if (row >= lines.size())
            return -1;
        int offset = 0;
        for (std::size_t i = 0; i < row; ++i)
            offset += int(lines[i].size()) + 1;
        const QString& line = lines[row];
        for (int i = 0; i < line.size(); ++i) {
            if (metrics.horizontalAdvance(line.left(i + 1)) > local.x())
                return offset + i;
        }
        return -1;
    }
    // The caret (-2) is the end.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textPiece(printedText(form()), offset == -2 ? -1 : offset, type, Piece::Before, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textPiece(printedText(form()), offset == -2 ? -1 : offset, type, Piece::At, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textPiece(printedText(form()), offset == -2 ? -1 : offset, type, Piece::After, start, end);
    }
    void scrollToSubstring(int, int) override {}
    // One run over the whole text, without attributes: a reader that is
    // given runs of length zero drops the last character of what it reads.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // ---- no selection: the text is read, not edited ----

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

private:
    const FormWindow& form() const { return *static_cast<const FormWindow*>(widget()); }
    QAccessibleInterface* statusLine() const { return statusLineOf(widget()); }
};

// The program's window is a window to a screen reader, which announces it by
// its caption; a plain widget would be a mere client area.
QAccessibleInterface* windowInterface(const QString&, QObject* object)
{
    auto* window = dynamic_cast<FormWindow*>(object);
    return window ? new PrintedWindow(window) : nullptr;
}

} // namespace

void presentPrintedText()
{
    [[maybe_unused]] static const bool presented = [] {
        QAccessible::installFactory(&windowInterface);
        return true;
    }();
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
        tellInserted();  // what the Cls removes was told as printed first
        m_lines = surface.lines();  // shares the strings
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
