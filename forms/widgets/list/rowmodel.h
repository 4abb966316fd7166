#pragma once
// The list box's rows, held compactly, and the rows a handler appends kept
// back until it is done. Private to forms/ (and its tests); programs reach a
// list through ListBox.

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
// view and shown together: one insertion for the nine rows of a press.
// Outside a handler a row is shown as it is appended.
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
    // The UTF-8 of a row the view knows of (0 <= index < rowCount()).
    std::string_view utf8(int index) const;
    // The beginnings of the rows, for the type-ahead.
    const RowBeginnings& beginnings() const { return m_beginnings; }
    // The memory the rows take: the pages as allocated, the page table and
    // the rows' beginnings.
    std::size_t bytesHeld() const;

private:
    friend class RowsHeld;
    // Shows the rows kept back. A failure inside the view's insertion leaves
    // them shown; one before it, dropped.
    void showKept();
    void dropKept() noexcept;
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

inline std::string_view RowModel::utf8(int index) const
{
    const Page& page = *m_pages[static_cast<std::size_t>(index / kPageRows)];
    const int slot = index % kPageRows;
    const std::uint32_t begin = slot == 0 ? 0 : page.ends[slot - 1];
    return std::string_view(page.text).substr(begin, page.ends[slot] - begin);
}

// Keeps back the rows appended to any list while one lives; handlers.cpp
// holds one around each handler, and holds nest (a handler run from a
// dialog's event loop). The rows kept back are shown in one place, here:
// when the event loop next runs, which is when the handler opens a dialog or
// a message box (its first turn shows them, behind the dialog), and at the
// latest when the handler is done and calls show(). A handler that fails for
// memory has them dropped (drop()), so that each list gets all of its new
// rows or none.
class RowsHeld {
public:
    RowsHeld();
    ~RowsHeld();
    RowsHeld(const RowsHeld&) = delete;
    RowsHeld& operator=(const RowsHeld&) = delete;
    static bool active();

    // Shows every list's rows kept back. False when memory ran out on the
    // way, here or when the event loop showed them: the rows not yet shown
    // are dropped.
    bool show() noexcept;
    // Forgets every list's rows kept back; allocates nothing.
    void drop() noexcept;

private:
    friend class RowModel;
    // Called by append() before it stores a row while a hold is active: has
    // the event loop's next turn show the rows. May raise; stores nothing.
    static void prepareToKeep();
    // Adds `model`, whose first row kept back was just stored, to the lists
    // with rows kept back. Allocates nothing.
    static void kept(RowModel& model) noexcept;
    static void forget(RowModel& model) noexcept;
    static void showAll();
    static void dropAll() noexcept;
};

} // namespace forms::detail
