// The list box's type-ahead (typeahead.h): the typed text, the rows'
// beginnings and the search over the rows.

#include "widgets/list/typeahead.h"

#include "widgets/list/rowmodel.h"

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
        --length; // a character is kept whole or not at all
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

// ---- the typed text ----------------------------------------------------------

int TypeAhead::typed(const QString& key, int current, const RowModel& rows)
{
    const int count = rows.rowCount();
    if (count == 0)
        return -1;
    const bool timed = m_since.isValid();
    const qint64 elapsed = timed ? m_since.restart() : 0;
    if (!timed)
        m_since.start();
    bool skipRow = false;
    if (key.isEmpty() || !timed || elapsed > QApplication::keyboardInputInterval()) {
        m_text = key;
        skipRow = current >= 0;
    } else {
        m_text += key;
    }
    const bool sameKey = m_text.size() > 1 && m_text.count(m_text.back()) == m_text.size();
    if (sameKey)
        skipRow = true;

    int start = current >= 0 ? current : 0;
    if (skipRow)
        start = start < count - 1 ? start + 1 : 0;
    return findBeginning(rows, m_text, start);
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

int TypeAhead::findBeginning(const RowModel& rows, const QString& text, int from)
{
    const int count = rows.rowCount();
    if (count == 0 || !rows.beginnings().mayBeginWith(text))
        return -1;
    from = std::clamp(from, 0, count - 1);
    const bool asciiText = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    for (int row = from; row < count; ++row)
        if (beginsWith(rows.utf8(row), text, asciiText))
            return row;
    for (int row = 0; row < from; ++row)
        if (beginsWith(rows.utf8(row), text, asciiText))
            return row;
    return -1;
}

} // namespace forms::detail
