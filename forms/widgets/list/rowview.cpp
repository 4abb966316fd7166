// The list box's view.

#include "widgets/list/rowview.h"

#include "widgets/fitting.h"
#include "widgets/list/rowmodel.h"

#include <QAccessible>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace forms::detail {

namespace {

// A pixel coordinate far outside any screen, for rows far from the viewport.
int clampedPixels(qint64 pixels)
{
    constexpr qint64 kFar = 1 << 30;
    return static_cast<int>(std::clamp(pixels, -kFar, kFar));
}

// Tells a screen reader of `type` on a row, through the interface the list's
// own interface gives for it: a long list's children are the rows in view
// only, so a row is named by its interface, not by a child number.
void notifyRow(QAbstractItemView* view, int row, QAccessible::Event type)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    if (!table || row < 0 || row >= table->rowCount())
        return;
    if (QAccessibleInterface* cell = table->cellAt(row, 0)) {
        QAccessibleEvent event(cell, type);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

RowView::RowView(QWidget* parent) : QListView(parent)
{
    // A list box has no horizontal scroll bar: a row wider than the list is
    // cut at its edge, not shortened with an ellipsis.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

int RowView::rows() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QSize RowView::rowSize() const
{
    if (!m_rowSize.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = rows() > 0 ? model()->index(0, modelColumn(), rootIndex()) : QModelIndex();
        QSize size =
            first.isValid() ? itemDelegateForIndex(first)->sizeHint(option, first) : QSize(0, fontMetrics().height());
        size.setHeight(std::max(size.height(), 1));
        if (!first.isValid())
            return size; // measured again once there is a row
        m_rowSize = size;
    }
    return m_rowSize;
}

int RowView::pageRows() const
{
    return std::max(viewport()->height() / rowSize().height(), 1);
}

int RowView::topRow() const
{
    return verticalScrollBar()->value();
}

qint64 RowView::rowAtY(int y) const
{
    const int height = rowSize().height();
    // Rounds down also above the viewport, where y is negative.
    const qint64 lines = y >= 0 ? y / height : -((-qint64(y) + height - 1) / height);
    return topRow() + lines;
}

QRect RowView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return {};
    const QSize size = rowSize();
    const int top = clampedPixels((qint64(index.row()) - topRow()) * size.height());
    return {-horizontalOffset(), top, std::max(size.width(), viewport()->width()), size.height()};
}

QModelIndex RowView::indexAt(const QPoint& point) const
{
    const qint64 row = rowAtY(point.y());
    if (row < 0 || row >= rows() || !visualRect(model()->index(int(row), modelColumn(), rootIndex())).contains(point))
        return {};
    return model()->index(int(row), modelColumn(), rootIndex());
}

void RowView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex())
        return;
    if (m_geometriesPending)
        updateGeometries();
    const int row = index.row();
    const int page = pageRows();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + page)
            top = row - page + 1;
        break;
    case PositionAtTop: top = row; break;
    case PositionAtBottom: top = row - page + 1; break;
    case PositionAtCenter: top = row - page / 2; break;
    }
    verticalScrollBar()->setValue(top);
}

void RowView::doItemsLayout()
{
    // Nothing to lay out: a font or style change only measures the rows anew.
    m_rowSize = QSize();
    m_fitChecked = {};
    QAbstractItemView::doItemsLayout();
}

void RowView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    if (start == 0)
        m_rowSize = QSize();
    if (start < m_fitChecked.first + m_fitChecked.count)
        m_fitChecked = {};
    QAbstractItemView::rowsInserted(parent, start, end);
    // Only new rows in sight are painted. The scroll bars follow on the next
    // turn of the event loop, once for all the rows a handler appends.
    const int top = topRow();
    if (start <= top + pageRows() && end >= top)
        viewport()->update();
    if (!m_geometriesPending) {
        // Marked once queued: a call that failed for memory is queued again
        // by the next rows.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_geometriesPending)
                    updateGeometries();
            },
            Qt::QueuedConnection);
        m_geometriesPending = true;
    }
    // A press made while the list has the focus: the reader says the
    // current row again after the new rows.
    if (hasFocus())
        focusCurrentRowLater();
}

void RowView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid() && hasFocus())
        notifyRow(this, current.row(), QAccessible::Focus);
}

void RowView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        for (const auto& [indexes, kind] : {std::pair{selected.indexes(), QAccessible::SelectionAdd},
                                            std::pair{deselected.indexes(), QAccessible::SelectionRemove}}) {
            if (!indexes.isEmpty())
                notifyRow(this, indexes.first().row(), kind);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void RowView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // The current row's focus event, sent while the list takes the focus,
    // reaches the reader before the list's own, which then wins: the reader
    // says the list and not the row. Sent again once the list has the focus.
    focusCurrentRowLater();
}

void RowView::focusCurrentRowLater()
{
    if (!QAccessible::isActive() || m_focusPending)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_focusPending = false;
            if (hasFocus() && currentIndex().isValid())
                notifyRow(this, currentIndex().row(), QAccessible::Focus);
        },
        Qt::QueuedConnection);
    m_focusPending = true;
}

RowView::Shown RowView::shownRows() const
{
    const int count = rows();
    const int top = std::min(topRow(), count);
    const int height = rowSize().height();
    const int inView = (std::max(viewport()->height(), 0) + height - 1) / height;
    return {top, std::min(inView, count - top)};
}

void RowView::scrollContentsBy(int dx, int dy)
{
    // dy counts rows, dx pixels.
    if (std::abs(dy) < pageRows())
        viewport()->scroll(dx, dy * rowSize().height());
    else
        viewport()->update();
}

int RowView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int RowView::verticalOffset() const
{
    return clampedPixels(qint64(topRow()) * rowSize().height());
}

QModelIndex RowView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rows();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, modelColumn(), rootIndex());
    qint64 row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious: row -= 1; break;
    case MoveDown:
    case MoveNext: row += 1; break;
    case MovePageUp: row -= pageRows(); break;
    case MovePageDown: row += pageRows(); break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = count - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    return model()->index(int(std::clamp<qint64>(row, 0, count - 1)), modelColumn(), rootIndex());
}

void RowView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    const qint64 first = std::max<qint64>(rowAtY(rect.top()), 0);
    const qint64 last = std::min<qint64>(rowAtY(rect.bottom()), rows() - 1);
    QItemSelection selection;
    if (first <= last)
        selection.select(model()->index(int(first), modelColumn(), rootIndex()),
                         model()->index(int(last), modelColumn(), rootIndex()));
    selectionModel()->select(selection, command);
}

QRegion RowView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const int shownFirst = topRow();
    const int shownLast = shownFirst + pageRows(); // with the row cut at the bottom
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > modelColumn() || range.right() < modelColumn())
            continue;
        const int first = std::max(range.top(), shownFirst);
        const int last = std::min(range.bottom(), shownLast);
        if (first <= last)
            region += visualRect(model()->index(first, modelColumn(), rootIndex()))
                          .united(visualRect(model()->index(last, modelColumn(), rootIndex())));
    }
    return region;
}

void RowView::updateGeometries()
{
    m_geometriesPending = false;
    const int page = pageRows();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(1);
    vertical->setPageStep(page);
    vertical->setRange(0, std::max(rows() - page, 0));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void RowView::paintEvent(QPaintEvent* event)
{
    const int count = rows();
    if (count == 0)
        return;
    // The rows in view are shown whole: the list's font is narrowed, never
    // widened again, when one of them is wider than the list. Measured again
    // only when other rows or another width are in view.
    const Shown shown = shownRows();
    const FitChecked now{shown.first, shown.count, viewport()->width()};
    if (now != m_fitChecked) {
        QStringList texts;
        for (int row = shown.first; row < shown.first + shown.count; ++row)
            texts << model()->index(row, modelColumn(), rootIndex()).data().toString();
        const QFont narrowed = narrowedToFit(font(), [&](const QFont& f) { return rowsFit(*viewport(), texts, f); });
        if (narrowed != font()) {
            setFont(narrowed); // painted in it from here on
            m_rowSize = QSize();
        }
        m_fitChecked = now;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    QPainter painter(viewport());
    const QRect area = event->rect();
    const qint64 first = std::max<qint64>(rowAtY(area.top()), 0);
    const qint64 last = std::min<qint64>(rowAtY(area.bottom()), count - 1);
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(int(row), modelColumn(), rootIndex());
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// The type-ahead (typeahead.h) on the list's own rows; on other rows, Qt's.
void RowView::keyboardSearch(const QString& search)
{
    auto* rowModel = dynamic_cast<const RowModel*>(model());
    if (!rowModel) {
        QListView::keyboardSearch(search);
        return;
    }
    const QModelIndex current = currentIndex();
    const int found = m_typeAhead.typed(search, current.isValid() ? current.row() : -1, *rowModel);
    if (found >= 0)
        setCurrentIndex(model()->index(found, modelColumn(), rootIndex()));
}

} // namespace forms::detail
