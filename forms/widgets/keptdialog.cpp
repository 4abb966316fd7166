// The input dialog kept from its answer until the next window has the focus,
// and the keys it is given meanwhile held for the next dialog (keptdialog.h).

#include "widgets/keptdialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace forms::detail {

namespace {

// The dialogs made by keptDialog() and not yet gone; an entry goes null when
// a dialog is deleted with its parent.
std::vector<QPointer<KeptDialog>>& kept()
{
    static std::vector<QPointer<KeptDialog>> dialogs;
    return dialogs;
}

bool waiting(const QPointer<KeptDialog>& dialog)
{
    return dialog && dialog->running();
}

// Whether `window` is the window of a dialog that has been answered.
bool isAnsweredWindow(const QWindow* window)
{
    return std::any_of(kept().begin(), kept().end(), [window](const QPointer<KeptDialog>& d) {
        return d && d->answered() && d->windowHandle() == window;
    });
}

// Whether the display's focus is told by focusOffered() rather than by Qt.
bool g_offers = false;

// The keys that came to an answered dialog, which the next dialog of the
// handler is to have. The display gives them to the answered dialog while it
// has the focus: from its answer until the next dialog is shown and given
// the focus, the handler's work between the two.
std::vector<std::unique_ptr<QKeyEvent>>& held()
{
    static std::vector<std::unique_ptr<QKeyEvent>> keys;
    return keys;
}

class HeldKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWindowType()
            || !isAnsweredWindow(static_cast<QWindow*>(watched)))
            return false;
        held().emplace_back(static_cast<QKeyEvent*>(event)->clone());
        return true;
    }
};

// Retires the answered dialogs once the focus reaches any other window of
// the program, and holds the keys that come to them. Connected once for
// each application object.
void watchFocus()
{
    static QPointer<QGuiApplication> watched;
    if (watched == qGuiApp)
        return;
    watched = qGuiApp;
    qGuiApp->installEventFilter(new HeldKeys(qGuiApp));
    // Queued: Qt tells the window that lost the focus after this signal.
    QObject::connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp,
        [](QWindow* window) {
            if (!g_offers && window && !isAnsweredWindow(window))
                retireKeptDialogs();
        },
        Qt::QueuedConnection);
}

} // namespace

KeptDialog::KeptDialog(QWidget* parent) : QDialog(parent) {}

KeptDialog::~KeptDialog()
{
    if (m_loop)
        m_loop->exit();
}

int KeptDialog::run()
{
    watchFocus();
    setResult(QDialog::Rejected);
    setAttribute(Qt::WA_ShowModal, true);
    show();
    const QPointer<KeptDialog> guard(this);
    QEventLoop loop;
    m_loop = &loop;
    m_answered = false;
    // The keys typed ahead come first, in order, until one answers the
    // dialog: the rest are the next one's.
    std::vector<std::unique_ptr<QKeyEvent>>& keys = held();
    std::size_t sent = 0;
    while (guard && !m_answered && sent < keys.size())
        QCoreApplication::sendEvent(windowHandle(), keys[sent++].get());
    keys.erase(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(sent));
    if (guard && !m_answered)
        loop.exec(QEventLoop::DialogExec);
    if (!guard)
        return QDialog::Rejected;
    m_loop = nullptr;
    return result();
}

// Answered: run() returns, the dialog stays shown. A dialog answered while
// it is kept (closed from outside) goes as any QDialog does.
void KeptDialog::done(int result)
{
    if (!m_loop)
        return QDialog::done(result);
    setResult(result);
    m_answered = true;
    m_loop->exit();
}

KeptDialog& keptDialog(QWidget* parent)
{
    auto* dialog = new KeptDialog(parent);
    kept().emplace_back(dialog);
    return *dialog;
}

void followFocusOffers()
{
    g_offers = true;
}

void focusOffered(WId window)
{
    // After the window manager's focus has gone to the window: the offer is
    // made before.
    QMetaObject::invokeMethod(
        qApp,
        [window] {
            const bool answeredOne = std::any_of(kept().begin(), kept().end(), [window](const QPointer<KeptDialog>& d) {
                return d && d->answered() && d->internalWinId() == window;
            });
            if (!answeredOne)
                retireKeptDialogs();
        },
        Qt::QueuedConnection);
}

WId keysWindow(WId window)
{
    // All of the runtime's modal windows are modal to the application: each
    // blocks every window but itself, the windows it owns and pop-ups.
    // Qt's latest modal window is on top; an answered dialog there holds the
    // keys for the next one.
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || !modal->handle() || modal->modality() != Qt::ApplicationModal)
        return 0;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto to = std::find_if(windows.begin(), windows.end(),
                                 [window](QWindow* w) { return w->handle() && w->winId() == window; });
    if (to == windows.end() || *to == modal || (*to)->type() == Qt::Popup || (*to)->type() == Qt::ToolTip
        || modal->isAncestorOf(*to, QWindow::IncludeTransients))
        return 0;
    return modal->winId();
}

void retireKeptDialogs()
{
    // Keys no dialog of the handler took go with its dialogs.
    held().clear();
    // The list is settled before any dialog goes: deleting one may delete
    // others with it, or move the focus.
    std::vector<QPointer<KeptDialog>> dialogs;
    std::vector<QPointer<KeptDialog>>& all = kept();
    std::copy_if(all.begin(), all.end(), std::back_inserter(dialogs),
                 [](const QPointer<KeptDialog>& d) { return d && !d->running(); });
    std::erase_if(all, [](const QPointer<KeptDialog>& d) { return !waiting(d); });
    for (const QPointer<KeptDialog>& d : dialogs)
        delete d.data();
}

} // namespace forms::detail
