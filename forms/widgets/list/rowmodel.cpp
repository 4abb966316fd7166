// The list box's rows, and the search over them that the type-ahead makes.
// Qt's item views find the row by asking the model for every row's text in
// turn, from the current row round to it again: for a key that no row begins
// with, that is every row of a long list. The list's view does the same
// search on the rows as the list keeps them, and first asks the list's
// beginnings whether any row can match at all.

#include "widgets/list/rowmodel.h"

#include "forms/errors.h"

#include <algorithm>
#include <limits>

namespace forms::detail {

// ---- the rows ----------------------------------------------------------------

namespace {

int g_holds = 0;                 // RowsHeld alive
RowModel* g_firstHeld = nullptr; // the lists with rows kept back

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

RowModel::RowModel(QObject* parent) : QAbstractListModel(parent) {}

RowModel::~RowModel()
{
    for (RowModel** link = &g_firstHeld; *link; link = &(*link)->m_nextHeld)
        if (*link == this) {
            *link = m_nextHeld;
            break;
        }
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

    if (!RowsHeld::active()) {
        showOwnHeld();
    } else if (m_held == m_rows + 1) {
        // Its first row kept back: the list joins those with rows kept back.
        m_nextHeld = g_firstHeld;
        g_firstHeld = this;
    }
}

void RowModel::showOwnHeld()
{
    if (m_held == m_rows)
        return;
    try {
        beginInsertRows(QModelIndex(), m_rows, m_held - 1);
    } catch (...) {
        dropOwnHeld();
        throw;
    }
    m_rows = m_held;
    endInsertRows();
}

void RowModel::dropOwnHeld() noexcept
{
    if (m_held == m_rows)
        return;
    const auto pages = static_cast<std::size_t>(m_rows / kPageRows + (m_rows % kPageRows != 0));
    m_pages.erase(m_pages.begin() + static_cast<std::ptrdiff_t>(pages), m_pages.end());
    if (const int slot = m_rows % kPageRows; slot != 0)
        m_pages.back()->text.resize(m_pages.back()->ends[slot - 1]);
    m_held = m_rows;
}

void RowModel::showHeld()
{
    // Unlinked first: a list whose rows cannot be shown has them dropped.
    while (RowModel* model = g_firstHeld) {
        g_firstHeld = model->m_nextHeld;
        model->m_nextHeld = nullptr;
        model->showOwnHeld();
    }
}

void RowModel::dropHeld() noexcept
{
    while (RowModel* model = g_firstHeld) {
        g_firstHeld = model->m_nextHeld;
        model->m_nextHeld = nullptr;
        model->dropOwnHeld();
    }
}

std::string_view RowModel::bytes(int index) const
{
    const Page& page = *m_pages[static_cast<std::size_t>(index / kPageRows)];
    const int slot = index % kPageRows;
    const std::uint32_t begin = slot == 0 ? 0 : page.ends[slot - 1];
    return std::string_view(page.text).substr(begin, page.ends[slot] - begin);
}

QString RowModel::row(int index) const
{
    if (index < 0 || index >= m_rows)
        throw RuntimeError(ErrorKind::InvalidArgument);
    const std::string_view utf8 = bytes(index);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::size_t RowModel::bytesHeld() const
{
    std::size_t bytes = m_pages.capacity() * sizeof(m_pages[0]);
    for (const auto& page : m_pages)
        bytes += sizeof(Page) + page->text.capacity() + 1; // capacity() leaves out the final NUL
    return bytes + m_beginnings.bytesHeld();
}

// ---- the search over the rows ----------------------------------------------

namespace {

// Whether the UTF-8 text of a row begins with `text`, compared as
// QString::startsWith compares case-insensitively. Text and row beginning
// in ASCII are compared byte by byte; anything else is compared as QStrings.
bool beginsWith(std::string_view row, const QString& text, bool asciiText)
{
    // A row has at least as many bytes of UTF-8 as characters of UTF-16.
    if (row.size() < static_cast<std::size_t>(text.size()))
        return false;
    if (asciiText) {
        const auto lower = [](unsigned c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        qsizetype k = 0;
        for (; k < text.size(); ++k) {
            const auto byte = static_cast<unsigned char>(row[static_cast<std::size_t>(k)]);
            if (byte >= 0x80)
                break; // a character that may fold to an ASCII one
            if (lower(byte) != lower(text[k].unicode()))
                return false;
        }
        if (k == text.size())
            return true;
    }
    return QString::fromUtf8(row.data(), static_cast<qsizetype>(row.size())).startsWith(text, Qt::CaseInsensitive);
}

} // namespace

int RowModel::findBeginning(const QString& text, int from) const
{
    if (m_rows == 0 || !m_beginnings.mayBeginWith(text))
        return -1;
    from = std::clamp(from, 0, m_rows - 1);
    const bool asciiText = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    for (int row = from; row < m_rows; ++row)
        if (beginsWith(bytes(row), text, asciiText))
            return row;
    for (int row = 0; row < from; ++row)
        if (beginsWith(bytes(row), text, asciiText))
            return row;
    return -1;
}

} // namespace forms::detail
