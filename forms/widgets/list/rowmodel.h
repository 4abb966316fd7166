#pragma once
// The list box's rows, held compactly. Private to forms/ (and its tests);
// programs reach a list through ListBox.

#include "widgets/list/typeahead.h"

#include <QAbstractListModel>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms::detail {

// The rows of a list box, held compactly. Rows are kept in pages of
// kPageRows rows; a page holds the UTF-8 of its rows back to back and the end
// of each row within the page in 32 bits. A full page is trimmed to its size,
// so only the last page has room to spare: a row of 36 digits and blanks
// costs 36 + 4 bytes at any length of the list, and appending one costs the
// same at the millionth row as at the first. Row n is row n % kPageRows of
// page n / kPageRows. Rows become QStrings only when the view asks for the
// few it shows.
class RowModel : public QAbstractListModel {
public:
    static constexpr int kPageRows = 1024;

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Raises Overflow when the list holds as many rows as an int counts.
    void append(const QString& row);
    // Raises InvalidArgument for a row the list does not hold.
    QString row(int index) const;
    // The memory the rows take: the pages as allocated, the page table and
    // the rows' beginnings.
    std::size_t bytesHeld() const;
    // The first row from `from` on, going round past the end to the rows
    // before it, that begins with `text` case-insensitively; -1 if none does.
    int findBeginning(const QString& text, int from) const;

private:
    std::string_view bytes(int index) const;  // the UTF-8 of a row
    struct Page {
        std::string text;
        std::array<std::uint32_t, kPageRows> ends;  // ends[k]: end of the page's row k in text
    };
    std::vector<std::unique_ptr<Page>> m_pages;
    int m_rows = 0;
    RowBeginnings m_beginnings;
};

} // namespace forms::detail
