// The rows' beginnings, which tell the type-ahead when no row can match.

#include "widgets/list/typeahead.h"

#include <algorithm>

namespace forms::detail {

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

} // namespace forms::detail
