#pragma once
// The list box's type-ahead: a key typed in the list moves to the next row
// that begins with what was typed. Private to forms/.

#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <vector>

namespace forms::detail {

// The different beginnings of a list's rows, so that a search for a text no
// row begins with costs nothing at any length of the list. A beginning is
// the first kLength characters of a row, or the whole row when it is
// shorter. The table's rows, for instance, have nine beginnings at any
// number of rows. Once there are more than kMost different beginnings the
// list stops keeping them and every search looks at the rows.
class RowBeginnings {
public:
    static constexpr int kLength = 16;
    static constexpr std::size_t kMost = 256;

    void add(QStringView row);
    // False when no row begins with `text`, compared as the search compares
    // (case-insensitively); true when some row may.
    bool mayBeginWith(QStringView text) const;
    std::size_t bytesHeld() const;

private:
    struct Beginning {
        QString text;
        bool whole; // the whole row, not cut at kLength
    };
    std::vector<Beginning> m_sorted;
    bool m_tooMany = false;
};

// What has been typed into a list: keys typed within the desktop's keyboard
// input interval of each other add up to one text, as in Qt's item views.
struct TypedText {
    QString text;
    QElapsedTimer since; // the last key
};

} // namespace forms::detail
