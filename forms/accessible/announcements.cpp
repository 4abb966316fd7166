// What a press did, told to screen readers (announcements.h).

#include "accessible/announcements.h"

#include "accessible/window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <new>

namespace forms::detail {

namespace {

// How long a press's result waits for its window to be active again before
// it is told all the same (the user may have gone to another window).
constexpr int kActivationWaitMs = 3000;

} // namespace

Announcer::Announcer(FormWindow& window, std::unique_ptr<PrintWatcher> next, ResultHook tellResult)
    : m_window(window), m_next(std::move(next)), m_tellResult(tellResult)
{
    window.installEventFilter(this);
    for (QLineEdit* edit : window.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            if (m_pressing && std::find(m_setTexts.begin(), m_setTexts.end(), edit) == m_setTexts.end())
                m_setTexts.emplace_back(edit);
        });
    }
}

// ---- what a press did ------------------------------------------------------

void Announcer::aboutToChange(const PrintSurface& surface, bool clears)
{
    if (m_next)
        m_next->aboutToChange(surface, clears);
    if (!m_pressing)
        return;
    if (clears) {
        m_printedFrom = 0; // all that stays is printed from now on
        m_printed = true;
    } else if (!m_printed) {
        m_printedFrom = surface.lines().size() - 1;
        m_printed = true;
    }
}

void Announcer::changed(const PrintSurface& surface)
{
    if (m_next)
        m_next->changed(surface);
}

void Announcer::pressStarted()
{
    if (m_pressing)
        return; // a press within a press: the outer one tells
    m_pressing = true;
    m_printed = false;
    m_setTexts.clear();
    m_rows.clear();
    try {
        for (QAbstractItemView* view : m_window.findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly))
            if (view->model())
                m_rows.emplace_back(view, view->model()->rowCount());
    } catch (const std::bad_alloc&) {
        m_rows.clear(); // the press runs all the same; its rows go untold
    }
}

void Announcer::pressFinished()
{
    if (!m_pressing)
        return;
    m_pressing = false;
    // Telling is a courtesy: out of memory, the press's result goes untold
    // (a report of the failure, if any, is a message box and heard as one).
    try {
        const QString text = result();
        m_setTexts.clear();
        m_rows.clear();
        if (text.isEmpty() || !m_window.isVisible())
            return;
        if (m_window.isActiveWindow())
            announce(text);
        else
            announceWhenActive(text);
    } catch (const std::bad_alloc&) {
        m_setTexts.clear();
        m_rows.clear();
    }
}

QString Announcer::result() const
{
    QStringList parts;
    if (m_printed) {
        const std::vector<QString>& lines = m_window.surface().lines();
        for (std::size_t i = m_printedFrom; i < lines.size(); ++i) {
            if (const QString line = lines[i].trimmed(); !line.isEmpty()) {
                parts << line;
                break;
            }
        }
    }
    for (const QPointer<QObject>& object : m_setTexts) {
        if (const auto* edit = qobject_cast<QLineEdit*>(object.data()))
            parts << edit->text();
    }
    for (const auto& [object, before] : m_rows) {
        const auto* view = qobject_cast<QAbstractItemView*>(object.data());
        if (!view || !view->model() || view->hasFocus())
            continue;
        if (view->model()->rowCount() > before)
            parts << view->model()->index(before, 0).data(Qt::DisplayRole).toString().trimmed();
    }
    parts.removeAll(QString());
    return parts.join(QLatin1String(". "));
}

// ---- telling it ------------------------------------------------------------

void Announcer::announce(const QString& text)
{
    m_pending.clear();
    showOnStatusLine(m_window, text);
    if (m_tellResult && QAccessible::isActive())
        m_tellResult(m_window, text);
}

// After a dialog the window is active again only once the window manager has
// given it the focus back; told before, the result would be cut off by what
// the screen reader says of the window and of its focus.
void Announcer::announceWhenActive(const QString& text)
{
    m_pending = text;
    QTimer::singleShot(kActivationWaitMs, this, [this, text] {
        if (m_pending == text && m_window.isVisible())
            announce(text);
    });
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate && !m_pending.isEmpty()) {
        // Queued: the focus comes back to its control after the activation.
        QTimer::singleShot(0, this, [this, text = m_pending] {
            if (m_pending == text && m_window.isVisible())
                announce(text);
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms::detail
