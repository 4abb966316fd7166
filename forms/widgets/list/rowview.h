#pragma once
// The list box's view. Private to forms/ (and its tests).

#include "widgets/list/typeahead.h"

#include <QListView>

namespace forms::detail {

// The list box's view. Every row is one line of the list's font, so a row's
// place is arithmetic on its number and the view keeps nothing for each row.
// It is a QListView to Qt, so that the styles draw it as one (the frame, the
// selection across the row, hover) and the accessible factory knows it, but
// its layout is its own: QListView's keeps two ints a row and lays every row
// out again after each insertion, uniformItemSizes or not (at 108 000 rows a
// press costs 2.5 ms in one pass, and in batches the layout never catches up
// with the presses). So the view answers itself every question QListView
// answers from its layout: where a row is (visualRect(), indexAt()), the
// offsets and scroll bars, scrolling, moving the current row, selecting by
// rectangle and painting; doItemsLayout() and rowsInserted() only measure the
// rows anew. The view scrolls by whole rows and shows the rows as wide as the
// first one (wider rows are cut). It tells a screen reader of the current and
// the selected row through the list's own interface (listinterface.h),
// where QListView names them by child number.
class RowView : public QListView {
public:
    explicit RowView(QWidget* parent);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    // The type-ahead, as Qt's (typeahead.h).
    void keyboardSearch(const QString& search) override;

    // The rows in the viewport, wholly or in part: what a screen reader is
    // given as a long list's children.
    struct Shown {
        int first;
        int count;
    };
    Shown shownRows() const;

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
    void focusInEvent(QFocusEvent* event) override;

private:
    // Tells a screen reader, on the next turn of the event loop, that the
    // focus is on the current row.
    void focusCurrentRowLater();

    int rows() const;
    // The size of one row: the first row's size hint.
    QSize rowSize() const;
    // The rows that fit wholly in the viewport, at least one.
    int pageRows() const;
    int topRow() const;
    // The row under viewport y, which may lie outside the list.
    qint64 rowAtY(int y) const;

    // The rows in view and the viewport's width when the rows were last
    // found to fit (paintEvent()).
    struct FitChecked {
        int first = -1;
        int count = 0;
        int width = -1;
        bool operator==(const FitChecked&) const = default;
    };

    mutable QSize m_rowSize; // invalid until measured
    FitChecked m_fitChecked;
    bool m_geometriesPending = false; // rows were added since the scroll bars were set
    bool m_focusPending = false;      // focusCurrentRowLater() is on its way
    TypeAhead m_typeAhead;
};

} // namespace forms::detail
