// The program's window as screen readers reach it (window.h).

#include "accessible/window.h"

#include "accessible/printedtext.h"
#include "accessible/textboxtext.h"
#include "widgets/formwindow.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QFontMetrics>

#include <algorithm>
#include <memory>

namespace forms::detail {

namespace {

// The status line: a status bar with no extent, as the window's last child.
class StatusLine final : public QAccessibleObject {
public:
    StatusLine(QObject* object, QAccessibleInterface* window, QObject* notice)
        : QAccessibleObject(object), m_window(window), m_notice(notice)
    {
    }

    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true; // nothing of it is drawn
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessibleInterface* parent() const override { return m_window; }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(m_notice) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == m_notice ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    QAccessibleInterface* m_window; // which owns the status line
    QObject* m_notice;
};

// The notification on the status line, named by the last result told.
class Notice final : public QAccessibleObject {
public:
    Notice(QObject* notice, QObject* statusLine, const QString& shown)
        : QAccessibleObject(notice), m_statusLine(statusLine), m_shown(shown)
    {
    }

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        s.readOnly = true;
        return s;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_shown : QString(); }
    QRect rect() const override { return {}; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_statusLine); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    QObject* m_statusLine;
    const QString& m_shown; // the window interface's, which outlives this
};

// The program's window is a window to a screen reader, which announces it by
// its caption; a plain widget would be a mere client area.
class WindowInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // Both bases name a text(): the widget's texts by kind, and the printed text.
    using QAccessibleWidget::text;

    // The status line's interfaces are those of plain objects, which no
    // factory would know: registered as they are made.
    explicit WindowInterface(FormWindow* window)
        : QAccessibleWidget(window, QAccessible::Window), m_statusLine(std::make_unique<QObject>()),
          m_notice(new QObject(m_statusLine.get()))
    {
        m_statusLineId = QAccessible::registerAccessibleInterface(new StatusLine(m_statusLine.get(), this, m_notice));
        QAccessible::registerAccessibleInterface(new Notice(m_notice, m_statusLine.get(), m_shown));
    }

    // Names the notification by `text`, and shows it to screen readers.
    void show(const QString& text)
    {
        m_shown = text;
        if (!QAccessible::isActive())
            return;
        // The name first, so that a reader that keeps names hears the new one.
        QAccessibleEvent renamed(m_notice, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleEvent shown(m_notice, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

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

    // The controls, then the status line.
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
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
    int characterCount() const override { return printedLength(form()); }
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
    QAccessibleInterface* statusLine() const { return QAccessible::accessibleInterface(m_statusLineId); }

    QString m_shown; // the last result told, empty before the first
    // The status line's object and the notification's, a child of it: their
    // interfaces go with them, and they with the window's.
    std::unique_ptr<QObject> m_statusLine;
    QObject* m_notice;
    QAccessible::Id m_statusLineId = 0;
};

} // namespace

QAccessibleInterface* windowInterface(FormWindow* window)
{
    return new WindowInterface(window);
}

void showOnStatusLine(FormWindow& window, const QString& text)
{
    if (auto* iface = dynamic_cast<WindowInterface*>(QAccessible::queryAccessibleInterface(&window)))
        iface->show(text);
}

} // namespace forms::detail
