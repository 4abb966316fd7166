// The messages held while Qt connects (heldmessages.h).

#include "platform/heldmessages.h"

#include <vector>

namespace forms::detail::platform::held {

namespace {

// Queues messages in arrival order until release() passes them to a handler. hold() queues only
// while asked() is false; keep() queues unconditionally, so checking released() first is up to its
// caller.
struct Message {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<Message> g_kept;
bool g_released = false;

} // namespace

bool asked()
{
    // Evaluated once, at the first call; later environment changes have no effect.
    static const bool asked =
        !qEnvironmentVariableIsEmpty("QT_DEBUG_PLUGINS") || !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES");
    return asked;
}

void keep(QtMsgType type, const QByteArray& category, const QString& text)
{
    g_kept.push_back({type, category, text});
}

bool hold(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (asked())
        return false;
    keep(type, context.category ? QByteArray(context.category) : QByteArray(), message);
    return true;
}

bool released()
{
    return g_released;
}

void release(QtMessageHandler handler)
{
    g_released = true;
    // Emptying the queue first means a message kept during the loop cannot invalidate the
    // iteration; a null handler drops them all.
    std::vector<Message> kept;
    kept.swap(g_kept);
    if (!handler)
        return;
    for (const Message& m : kept) {
        // The context borrows the category's bytes from kept; an empty category becomes null
        // again.
        QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        handler(m.type, context, m.text);
    }
}

} // namespace forms::detail::platform::held
