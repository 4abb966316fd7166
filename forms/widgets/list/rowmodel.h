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
//
// While a handler runs (RowsHeld), the rows it appends are kept back from the
// view and shown together when it is done: one insertion for the nine rows of
// a press, and a handler that fails for memory has its rows dropped, so that
// the list gets all of them or none. Outside a handler a row is shown as it
// is appended.
class RowModel : public QAbstractListModel {
public:
    static constexpr int kPageRows = 1024;

    explicit RowModel(QObject* parent = nullptr);
    ~RowModel() override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Raises Overflow when the list holds as many rows as an int counts. A
    // row that cannot be appended leaves the list as it was.
    void append(const QString& row);
    // Raises InvalidArgument for a row the list does not hold.
    QString row(int index) const;
    // The memory the rows take: the pages as allocated, the page table and
    // the rows' beginnings.
    std::size_t bytesHeld() const;
    // The first row from `from` on, going round past the end to the rows
    // before it, that begins with `text` case-insensitively; -1 if none does.
    int findBeginning(const QString& text, int from) const;

    // Shows every list's rows kept back. A failure inside the view's
    // insertion leaves the rows shown; one before it, the rows dropped.
    static void showHeld();
    // Forgets every list's rows kept back; allocates nothing.
    static void dropHeld() noexcept;

private:
    friend class RowsHeld;
    void showOwnHeld();
    void dropOwnHeld() noexcept;
    std::string_view bytes(int index) const; // the UTF-8 of a row
    struct Page {
        std::string text;
        std::array<std::uint32_t, kPageRows> ends; // ends[k]: end of the page's row k in text
    };
    std::vector<std::unique_ptr<Page>> m_pages;
    int m_rows = 0; // the rows the view knows of
    int m_held = 0; // the rows stored: m_rows and those kept back
    RowBeginnings m_beginnings;
    // The lists with rows kept back (m_held > m_rows), linked: none is
    // allocated, so that dropping them can follow a failure for memory.
    RowModel* m_nextHeld = nullptr;
};

// Keeps back the rows appended while one lives, until RowModel::showHeld() or
// dropHeld(); handlers.cpp holds one around each handler. Holds nest (a
// handler run from a dialog's event loop).
class RowsHeld {
public:
    RowsHeld();
    ~RowsHeld();
    RowsHeld(const RowsHeld&) = delete;
    RowsHeld& operator=(const RowsHeld&) = delete;
    static bool active();
};

} // namespace forms::detail
