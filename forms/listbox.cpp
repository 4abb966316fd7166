// The list box's rows and its view.

#include "listbox.h"

#include "errors.h"

#include <QAccessible>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace forms::detail {

// ---- the rows ----------------------------------------------------------------

int RowModel::rowCount(const QModelIndex& parent) const
{
    // The rows hang under the invalid root index; a row itself has no children.
    return parent.isValid() ? 0 : m_rows;
}

QVariant RowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row(index.row());
    return {};
}

void RowModel::append(const QString& text)
{
    if (m_rows == std::numeric_limits<int>::max())
        throw RuntimeError(ErrorKind::Overflow);
    const QByteArray utf8 = text.toUtf8();
    // Slot 0 opens a new page; any other slot continues the last one.
    const int slot = m_rows % kPageRows;
    if (slot == 0)
        m_pages.push_back(std::make_unique<Page>());
    Page& page = *m_pages.back();
    // The row ends are 32-bit offsets into the page's text. Comparing with the room left, instead
    // of adding the two sizes, keeps the test itself from wrapping.
    if (static_cast<std::size_t>(utf8.size()) > std::numeric_limits<std::uint32_t>::max() - page.text.size())
        throw RuntimeError(ErrorKind::Overflow);
    page.text.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    m_beginnings.add(text);

    // The count has to change between the begin and end calls: endInsertRows() leads to the view's
    // rowsInserted(), which already reads the new number of rows.
    beginInsertRows(QModelIndex(), m_rows, m_rows);
    page.ends[slot] = static_cast<std::uint32_t>(page.text.size());
    ++m_rows;
    endInsertRows();
    // The last page's buffer grows by doubling; once the page is full it
    // gives back what it will not use.
    if (slot == kPageRows - 1)
        page.text.shrink_to_fit();
}

// A row begins where the one before it in the page ends: with ends 3 and 8, slot 0 is bytes 0 to 2
// and slot 1 the five bytes from 3. The index must be in range, and the view returned points into
// the page's buffer, so it must not be kept across an append().
std::string_view RowModel::bytes(int index) const
{
    const Page& page = *m_pages[static_cast<std::size_t>(index / kPageRows)];
    const int slot = index % kPageRows;
    const std::uint32_t begin = slot == 0 ? 0 : page.ends[slot - 1];
    return std::string_view(page.text).substr(begin, page.ends[slot] - begin);
}

QString RowModel::row(int index) const
{
    if (index < 0 || index >= m_rows)
        throw RuntimeError(ErrorKind::InvalidArgument);
    const std::string_view utf8 = bytes(index);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::size_t RowModel::bytesHeld() const
{
    // Counts capacities, not sizes, so memory reserved but not yet filled is included.
    std::size_t bytes = m_pages.capacity() * sizeof(m_pages[0]);
    for (const auto& page : m_pages)
        bytes += sizeof(Page) + page->text.capacity() + 1;  // capacity() leaves out the final NUL
    return bytes + m_beginnings.bytesHeld();
}

// ---- the view ----------------------------------------------------------------

namespace {

// A pixel coordinate far outside any screen, for rows far from the viewport.
int clampedPixels(qint64 pixels)
{
    // Two hundred million rows of 20 pixels come to 4,000,000,000, beyond an int; the limit of
    // 1,073,741,824 also leaves room to add a row's height without overflow.
    constexpr qint64 kFar = 1 << 30;
    return static_cast<int>(std::clamp(pixels, -kFar, kFar));
}

} // namespace

// Every row is given the height of the first, and the vertical scroll bar counts rows, not pixels.
// Positions, hits and painting therefore come from arithmetic on the row number, with no stored
// layout, and a change to either rule affects all the methods below.
RowView::RowView(QWidget* parent) : QListView(parent)
{
    // A list box has no horizontal scroll bar: a row wider than the list is
    // cut at its edge, not shortened with an ellipsis.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

int RowView::rows() const
{
    // Without a model the count is 0, so callers that stop at an empty list never reach the null
    // model.
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QSize RowView::rowSize() const
{
    if (!m_rowSize.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = rows() > 0 ? model()->index(0, modelColumn(), rootIndex()) : QModelIndex();
        QSize size = first.isValid() ? itemDelegateForIndex(first)->sizeHint(option, first)
                                     : QSize(0, fontMetrics().height());
        // At least one pixel, because pageRows() and rowAtY() divide by this height.
        size.setHeight(std::max(size.height(), 1));
        if (!first.isValid())
            return size;  // measured again once there is a row
        m_rowSize = size;
    }
    return m_rowSize;
}

int RowView::pageRows() const
{
    // Counts whole rows only: 100 pixels hold 5 rows of 18. A viewport lower than one row still
    // counts as 1, so the page keys keep moving.
    return std::max(viewport()->height() / rowSize().height(), 1);
}

int RowView::topRow() const
{
    return verticalScrollBar()->value();
}

qint64 RowView::rowAtY(int y) const
{
    // With rows of 20 pixels, y = -1 and y = -20 both give the row just above the top one, and y =
    // -21 the row above that. The result may lie before the first row or past the last, so callers
    // check or clamp it.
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
    // Row 7 with row 5 at the top and 20-pixel rows starts at 40. The product is formed in 64 bits
    // and only then clamped.
    const int top = clampedPixels((qint64(index.row()) - topRow()) * size.height());
    return {-horizontalOffset(), top, std::max(size.width(), viewport()->width()), size.height()};
}

QModelIndex RowView::indexAt(const QPoint& point) const
{
    const qint64 row = rowAtY(point.y());
    // The range is tested before the row is narrowed to int; the rectangle then rules out points
    // beside the row.
    if (row < 0 || row >= rows() || !visualRect(model()->index(int(row), modelColumn(), rootIndex())).contains(point))
        return {};
    return model()->index(int(row), modelColumn(), rootIndex());
}

void RowView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex())
        return;
    // Rows just appended may not be in the scroll bar's range yet, and setValue() would stop short
    // of them.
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
    // The scroll bar bounds the value: centring row 1 in a page of 5 asks for -1 and gets 0.
    verticalScrollBar()->setValue(top);
}

void RowView::doItemsLayout()
{
    // Nothing to lay out: a font or style change only measures the rows anew.
    m_rowSize = QSize();
    // Goes past QListView's version, which would lay out the rows. The old size must be gone by
    // now, since the geometry is worked out from it again.
    QAbstractItemView::doItemsLayout();
}

void RowView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // A new first row is the one that rowSize() measures.
    if (start == 0)
        m_rowSize = QSize();
    QAbstractItemView::rowsInserted(parent, start, end);
    // Only new rows in sight are painted. The scroll bars follow on the next
    // turn of the event loop, once for all the rows a handler appends.
    const int top = topRow();
    if (start <= top + pageRows() && end >= top)
        viewport()->update();
    // The flag lets a run of appends queue a single update. If scrollTo() has updated the geometry
    // meanwhile, the flag is clear and the queued call does nothing.
    if (!m_geometriesPending) {
        m_geometriesPending = true;
        QMetaObject::invokeMethod(this, [this] { if (m_geometriesPending) updateGeometries(); },
                                  Qt::QueuedConnection);
    }
}

void RowView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The row number serves as the child number for the screen reader. The base call below skips
    // QListView, which would raise an accessibility event of its own.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void RowView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        // Sends at most one event for rows added and one for rows removed, each naming only the
        // first index of its list.
        for (const auto& [indexes, kind] : {std::pair{selected.indexes(), QAccessible::SelectionAdd},
                                            std::pair{deselected.indexes(), QAccessible::SelectionRemove}}) {
            if (indexes.isEmpty())
                continue;
            QAccessibleEvent event(this, kind);
            event.setChild(indexes.first().row());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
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
    // Converts the scroll bar's row number to pixels, the unit the base class expects here.
    return clampedPixels(qint64(topRow()) * rowSize().height());
}

QModelIndex RowView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rows();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current row, any movement key, End included, goes to the first row.
    if (!current.isValid())
        return model()->index(0, modelColumn(), rootIndex());
    // In 64 bits a page step near the largest int cannot overflow before the clamp below brings it
    // back into the list.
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
    // Only the vertical extent counts: with row 5 on top and 20-pixel rows, y from 30 to 50
    // selects rows 6 and 7.
    const qint64 first = std::max<qint64>(rowAtY(rect.top()), 0);
    const qint64 last = std::min<qint64>(rowAtY(rect.bottom()), rows() - 1);
    QItemSelection selection;
    if (first <= last)
        selection.select(model()->index(int(first), modelColumn(), rootIndex()),
                         model()->index(int(last), modelColumn(), rootIndex()));
    // An empty selection is passed on too, so that a command that clears still takes effect when
    // the rectangle meets no row.
    selectionModel()->select(selection, command);
}

QRegion RowView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const int shownFirst = topRow();
    const int shownLast = shownFirst + pageRows();  // with the row cut at the bottom
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > modelColumn() || range.right() < modelColumn())
            continue;
        // Cuts the range to the rows in sight, so a selection of a thousand rows costs two
        // rectangles; their union covers the rows between.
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
    // Cleared first, so an update still queued by rowsInserted() finds nothing to do.
    m_geometriesPending = false;
    const int page = pageRows();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(1);
    vertical->setPageStep(page);
    // The last position shows a full page: 100 rows with 8 a page give 0 to 92, and 92 shows rows
    // 92 to 99.
    vertical->setRange(0, std::max(rows() - page, 0));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void RowView::paintEvent(QPaintEvent* event)
{
    const int count = rows();
    if (count == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    QPainter painter(viewport());
    const QRect area = event->rect();
    // Only rows that touch the area to be repainted are visited, however long the list is.
    const qint64 first = std::max<qint64>(rowAtY(area.top()), 0);
    const qint64 last = std::min<qint64>(rowAtY(area.bottom()), count - 1);
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(int(row), modelColumn(), rootIndex());
        option.rect = visualRect(index);
        // Starts each row from the common state; otherwise the selected and focus flags of one row
        // would carry over to the next.
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

} // namespace forms::detail
