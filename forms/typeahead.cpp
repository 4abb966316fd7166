// The list box's type-ahead. Qt's item views find the row by asking the
// model for every row's text in turn, from the current row round to it
// again: some 0.1 s at a million rows for a key that no row begins with. The
// list's view does the same search on the rows as the list keeps them, and
// first asks the list's beginnings whether any row can match at all.

#include "typeahead.h"
#include "listbox.h"

#include <QApplication>

#include <algorithm>
#include <string_view>

namespace forms::detail {

// ---- the rows' beginnings --------------------------------------------------

void RowBeginnings::add(QStringView row)
{
    if (m_tooMany)
        return;
    qsizetype length = std::min<qsizetype>(row.size(), kLength);
    if (length < row.size() && row[length - 1].isHighSurrogate())
        --length;  // a character is kept whole or not at all
    const QStringView beginning = row.left(length);
    const bool whole = length == row.size();
    const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), std::pair{beginning, whole},
                                     [](const Beginning& b, const std::pair<QStringView, bool>& key) {
                                         const int order = QStringView(b.text).compare(key.first);
                                         return order != 0 ? order < 0 : b.whole < key.second;
                                     });
    if (at != m_sorted.end() && at->text == beginning && at->whole == whole)
        return;
    if (m_sorted.size() == kMost) {
        m_tooMany = true;
        m_sorted = {};
        return;
    }
    m_sorted.insert(at, Beginning{beginning.toString(), whole});
}

bool RowBeginnings::mayBeginWith(QStringView text) const
{
    if (m_tooMany)
        return true;
    return std::any_of(m_sorted.begin(), m_sorted.end(), [text](const Beginning& b) {
        // A row that begins with the text begins with it within its
        // beginning, or the text goes on past a beginning that was cut.
        return text.size() <= b.text.size() ? QStringView(b.text).startsWith(text, Qt::CaseInsensitive)
                                            : !b.whole && text.startsWith(b.text, Qt::CaseInsensitive);
    });
}

std::size_t RowBeginnings::bytesHeld() const
{
    std::size_t bytes = m_sorted.capacity() * sizeof(Beginning);
    for (const Beginning& b : m_sorted)
        bytes += static_cast<std::size_t>(b.text.capacity()) * sizeof(QChar);
    return bytes;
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
                break;  // a character that may fold to an ASCII one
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

// ---- the view ----------------------------------------------------------------

// As Qt's item views search: a key typed within the keyboard input interval
// of the one before adds to the typed text, otherwise it begins a new text.
// The text is looked for from the current row on; a new text, and one of a
// single key typed again and again, from the row after it. Nothing is
// found: nothing changes.
void RowView::keyboardSearch(const QString& search)
{
    auto* rowModel = dynamic_cast<const RowModel*>(model());
    if (!rowModel) {
        QListView::keyboardSearch(search);
        return;
    }
    const int count = rows();
    if (count == 0)
        return;
    const QModelIndex current = currentIndex();
    const bool timed = m_typed.since.isValid();
    const qint64 elapsed = timed ? m_typed.since.restart() : 0;
    if (!timed)
        m_typed.since.start();
    bool skipRow = false;
    if (search.isEmpty() || !timed || elapsed > QApplication::keyboardInputInterval()) {
        m_typed.text = search;
        skipRow = current.isValid();
    } else {
        m_typed.text += search;
    }
    const QString& typed = m_typed.text;
    const bool sameKey = typed.size() > 1 && typed.count(typed.back()) == typed.size();
    if (sameKey)
        skipRow = true;

    int start = current.isValid() ? current.row() : 0;
    if (skipRow)
        start = start < count - 1 ? start + 1 : 0;
    const int found = rowModel->findBeginning(typed, start);
    if (found >= 0)
        setCurrentIndex(model()->index(found, modelColumn(), rootIndex()));
}

} // namespace forms::detail
