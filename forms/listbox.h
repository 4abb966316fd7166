#pragma once
// The list box: its rows, held compactly, and the view that shows them.
// Inside forms/ only (and its tests); programs reach a list through ListBox.

#include <QAbstractListModel>
#include <QListView>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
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
    // The memory the rows take: the pages as allocated and the page table.
    std::size_t bytesHeld() const;

private:
    struct Page {
        std::string text;
        std::array<std::uint32_t, kPageRows> ends;  // ends[k]: end of the page's row k in text
    };
    std::vector<std::unique_ptr<Page>> m_pages;
    int m_rows = 0;
};

// The list box's view. Every row is one line of the list's font, so a row's
// place is arithmetic on its number and the view keeps nothing for each row;
// QListView's own layout keeps two ints a row and lays every row out again
// after each insertion (some 70 ms at a million rows). The view scrolls by
// whole rows, shows the rows as wide as the first one (wider rows are cut)
// and, being a QListView to Qt, is presented to screen readers as a list.
class RowView : public QListView {
public:
    explicit RowView(QWidget* parent);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int rows() const;
    // The size of one row: the first row's size hint.
    QSize rowSize() const;
    // The rows that fit wholly in the viewport, at least one.
    int pageRows() const;
    int topRow() const;
    // The row under viewport y, which may lie outside the list.
    qint64 rowAtY(int y) const;

    mutable QSize m_rowSize;  // invalid until measured
    bool m_geometriesPending = false;  // rows were added since the scroll bars were set
};

} // namespace forms::detail
