// The list box's rows, and the rows a handler appends kept back until it is
// done (rowmodel.h).

#include "widgets/list/rowmodel.h"

#include "forms/errors.h"

#include <QCoreApplication>

#include <limits>
#include <utility>

namespace forms::detail {

// ---- the rows kept back --------------------------------------------------------

namespace {

int g_holds = 0;                 // RowsHeld alive
RowModel* g_firstHeld = nullptr; // the lists with rows kept back
bool g_turnPending = false;      // the event loop's next turn shows them
bool g_failed = false;           // memory ran out when the event loop showed them

} // namespace

RowsHeld::RowsHeld()
{
    ++g_holds;
}
RowsHeld::~RowsHeld()
{
    --g_holds;
}
bool RowsHeld::active()
{
    return g_holds > 0;
}

void RowsHeld::prepareToKeep()
{
    if (g_turnPending || !QCoreApplication::instance())
        return;
    // A handler gives the event loop a turn only where it opens a dialog or a
    // message box: the rows are then in the list behind it. One that does
    // not has shown them itself by the time this runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            g_turnPending = false;
            if (!g_failed) {
                try {
                    showAll();
                } catch (...) {
                    g_failed = true;
                }
            }
            // The handler goes on in its dialog; when it is done, it is told
            // (show()), and the rows it appends meanwhile are dropped.
            if (g_failed)
                dropAll();
        },
        Qt::QueuedConnection);
    g_turnPending = true;
}

void RowsHeld::kept(RowModel& model) noexcept
{
    model.m_nextHeld = g_firstHeld;
    g_firstHeld = &model;
}

void RowsHeld::forget(RowModel& model) noexcept
{
    for (RowModel** link = &g_firstHeld; *link; link = &(*link)->m_nextHeld)
        if (*link == &model) {
            *link = model.m_nextHeld;
            break;
        }
}

void RowsHeld::showAll()
{
    // Unlinked first: a list whose rows cannot be shown has them dropped.
    while (RowModel* model = g_firstHeld) {
        g_firstHeld = model->m_nextHeld;
        model->m_nextHeld = nullptr;
        model->showKept();
    }
}

void RowsHeld::dropAll() noexcept
{
    while (RowModel* model = g_firstHeld) {
        g_firstHeld = model->m_nextHeld;
        model->m_nextHeld = nullptr;
        model->dropKept();
    }
}

bool RowsHeld::show() noexcept
{
    if (std::exchange(g_failed, false)) {
        dropAll();
        return false;
    }
    try {
        showAll();
        return true;
    } catch (...) {
        dropAll();
        return false;
    }
}

void RowsHeld::drop() noexcept
{
    g_failed = false;
    dropAll();
}

// ---- the rows ------------------------------------------------------------------

RowModel::RowModel(QObject* parent) : QAbstractListModel(parent) {}

RowModel::~RowModel()
{
    RowsHeld::forget(*this);
}

int RowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant RowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row(index.row());
    return {};
}

void RowModel::append(const QString& text)
{
    if (m_held == std::numeric_limits<int>::max())
        throw RuntimeError(ErrorKind::Overflow);
    const bool hold = RowsHeld::active();
    if (hold)
        RowsHeld::prepareToKeep();
    const QByteArray utf8 = text.toUtf8();
    const int slot = m_held % kPageRows;
    if (slot == 0)
        m_pages.push_back(std::make_unique<Page>());
    Page& page = *m_pages.back();
    const std::size_t before = page.text.size();
    try {
        if (static_cast<std::size_t>(utf8.size()) > std::numeric_limits<std::uint32_t>::max() - before)
            throw RuntimeError(ErrorKind::Overflow);
        page.text.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        m_beginnings.add(text);
    } catch (...) {
        // Neither the row's bytes nor a page made for it stay behind: the
        // next row would begin with them. Shrinking allocates nothing.
        page.text.resize(before);
        if (slot == 0)
            m_pages.pop_back();
        throw;
    }
    page.ends[slot] = static_cast<std::uint32_t>(page.text.size());
    ++m_held;
    // The last page's buffer grows by doubling; once the page is full it
    // gives back what it will not use.
    if (slot == kPageRows - 1)
        page.text.shrink_to_fit();

    if (!hold)
        showKept();
    else if (m_held == m_rows + 1)
        RowsHeld::kept(*this); // its first row kept back
}

void RowModel::showKept()
{
    if (m_held == m_rows)
        return;
    try {
        beginInsertRows(QModelIndex(), m_rows, m_held - 1);
    } catch (...) {
        dropKept();
        throw;
    }
    m_rows = m_held;
    endInsertRows();
}

void RowModel::dropKept() noexcept
{
    if (m_held == m_rows)
        return;
    const auto pages = static_cast<std::size_t>(m_rows / kPageRows + (m_rows % kPageRows != 0));
    m_pages.erase(m_pages.begin() + static_cast<std::ptrdiff_t>(pages), m_pages.end());
    if (const int slot = m_rows % kPageRows; slot != 0)
        m_pages.back()->text.resize(m_pages.back()->ends[slot - 1]);
    m_held = m_rows;
}

QString RowModel::row(int index) const
{
    if (index < 0 || index >= m_rows)
        throw RuntimeError(ErrorKind::InvalidArgument);
    const std::string_view bytes = utf8(index);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::size_t RowModel::bytesHeld() const
{
    std::size_t bytes = m_pages.capacity() * sizeof(m_pages[0]);
    for (const auto& page : m_pages)
        bytes += sizeof(Page) + page->text.capacity() + 1; // capacity() leaves out the final NUL
    return bytes + m_beginnings.bytesHeld();
}

} // namespace forms::detail
