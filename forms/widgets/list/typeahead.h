#pragma once
// The list box's type-ahead: a key typed in the list moves to the next row
// that begins with what was typed. What was typed and when, and the search
// over the rows, are all here; the view only hands it the keys. Private to
// forms/ (and its tests).

#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <vector>

namespace forms::detail {

class RowModel;

// The different beginnings of a list's rows, so that a search for a text no
// row begins with costs nothing at any length of the list. A beginning is
// the first kLength characters of a row, or the whole row when it is
// shorter. The table's rows, for instance, have nine beginnings at any
// number of rows. Once there are more than kMost different beginnings the
// list stops keeping them and every search looks at the rows. The list's
// rows keep one and add each row to it as it is appended.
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

// What has been typed into one list, as Qt's item views keep it: a key typed
// within the desktop's keyboard input interval of the one before adds to the
// typed text, otherwise it begins a new text. The text is looked for from
// the current row on; a new text, and one of a single key typed again and
// again, from the row after it. Qt's views ask the model for every row's
// text in turn, from the current row round to it again: for a key that no
// row begins with, that is every row of a long list. This searches the rows
// as the list keeps them, and first asks the rows' beginnings whether any
// row can match at all.
class TypeAhead {
public:
    // The row that `key`, typed now with row `current` current (-1: none),
    // moves to; -1 when no row begins with what has been typed, and nothing
    // is to change.
    int typed(const QString& key, int current, const RowModel& rows);

private:
    // The first row from `from` on, going round past the end to the rows
    // before it, that begins with `text` case-insensitively; -1 if none does.
    static int findBeginning(const RowModel& rows, const QString& text, int from);

    QString m_text;
    QElapsedTimer m_since; // the last key
};

} // namespace forms::detail
