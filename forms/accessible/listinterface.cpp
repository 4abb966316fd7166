// A list box as a screen reader reaches it (listinterface.h).
//
// Qt 6.4: its AT-SPI bridge answers a reader's GetChildren by asking the
// list for each child in turn, and gives each interface an object path by
// registering it in Qt's cache of interfaces, where it stays until it is
// deleted. So a long list's children are the rows in view, and its row
// interfaces are kept in a small pool: an interface asked for again is the
// same one (a reader holds its path), and once the pool is full the row used
// longest ago that is neither a child nor current is deleted. A reader that
// still holds its path finds the object gone, as AT-SPI's transient rows
// allow. Rows are only appended, so a kept interface's row never moves.

#include "accessible/listinterface.h"

#include "widgets/list/rowview.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QItemSelectionModel>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace forms::detail {

namespace {

// Rows kept beyond the children and the current one: a reader going through
// the rows by number asks for a row and then for its texts and states.
constexpr int kSpareRows = 4;

// Up to this many rows every row is a child: a reader that counts a list's
// children to say how many rows it has (Orca: "List with 27 items") counts
// them all, and GetChildren still answers within a millisecond. A longer
// list's children are the rows in view.
constexpr int kAllRowsChildren = 500;

class ListInterface;

QModelIndex modelIndex(const QListView* view, int row)
{
    return view->model()->index(row, view->modelColumn(), view->rootIndex());
}

// One row, as Qt's interface for a cell of a list presents it; row -1 is no
// row, of which every question has the empty answer.
class RowInterface : public QAccessibleInterface,
                     public QAccessibleTableCellInterface,
                     public QAccessibleActionInterface {
public:
    RowInterface(RowView* view, int row) : m_view(view), m_row(row) {}

    int row() const { return m_row; }

    bool isValid() const override
    {
        return m_view && m_view->model() && m_row >= 0 && m_row < m_view->model()->rowCount(m_view->rootIndex());
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QModelIndex index = modelIndex(m_view, m_row);
        switch (t) {
        case QAccessible::Name: {
            const QString name = index.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
        }
        case QAccessible::Description: return index.data(Qt::AccessibleDescriptionRole).toString();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r = m_view->visualRect(modelIndex(m_view, m_row));
        if (!r.isNull())
            r.translate(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
        return r;
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QModelIndex index = modelIndex(m_view, m_row);
        const QRect list(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
        if (!list.intersects(rect()))
            state.invisible = true;
        if (const QItemSelectionModel* selection = m_view->selectionModel()) {
            state.selected = selection->isSelected(index);
            state.focused = selection->currentIndex() == index;
        }
        if (index.flags() & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // The cell of the list's table.
    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(modelIndex(m_view, m_row));
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? 0 : -1; }
    int rowIndex() const override { return isValid() ? m_row : -1; }
    int columnExtent() const override { return isValid() ? 1 : 0; }
    int rowExtent() const override { return isValid() ? 1 : 0; }
    QAccessibleInterface* table() const override { return parent(); }

    // As Qt's rows of a list that selects one row: Toggle selects the row
    // alone, or leaves it when the list cannot be left without one.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        if (name != toggleAction() || !isValid() || !m_view->selectionModel())
            return;
        QItemSelectionModel* selection = m_view->selectionModel();
        const QModelIndex index = modelIndex(m_view, m_row);
        if (!selection->isSelected(index)) {
            m_view->clearSelection();
            selection->select(index, QItemSelectionModel::Select);
        } else if (selection->selectedIndexes().size() > 1) {
            selection->select(index, QItemSelectionModel::Deselect);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<RowView> m_view;
    int m_row;
};

class ListInterface : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit ListInterface(RowView* view) : QAccessibleObject(view) {}

    ~ListInterface() override
    {
        for (const Kept& kept : m_kept)
            QAccessible::deleteAccessibleInterface(kept.id);
        if (m_noCell)
            QAccessible::deleteAccessibleInterface(m_noCell);
    }

    int kept() const { return static_cast<int>(m_kept.size()); }

    // ---- the list ----

    QAccessible::Role role() const override { return QAccessible::List; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const RowView* v = view();
        if (!v->testAttribute(Qt::WA_WState_Visible))
            state.invisible = true;
        if (v->focusPolicy() != Qt::NoFocus)
            state.focusable = true;
        if (v->hasFocus())
            state.focused = true;
        if (!v->isEnabled())
            state.disabled = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Description ? view()->accessibleDescription() : view()->accessibleName();
    }

    QRect rect() const override
    {
        if (!view()->isVisible())
            return {};
        return {view()->mapToGlobal(QPoint(0, 0)), view()->size()};
    }

    QAccessibleInterface* parent() const override
    {
        return view()->parent() ? QAccessible::queryAccessibleInterface(view()->parent()) : nullptr;
    }

    int childCount() const override { return children().count; }

    QAccessibleInterface* child(int index) const override
    {
        const RowView::Shown shown = children();
        return index >= 0 && index < shown.count ? row(shown.first + index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->role() != QAccessible::ListItem
            || const_cast<QAccessibleInterface*>(child)->tableCellInterface() == nullptr || child->parent() != this)
            return -1;
        const int row = static_cast<const RowInterface*>(child)->row();
        const RowView::Shown shown = children();
        return row >= shown.first && row < shown.first + shown.count ? row - shown.first : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? row(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? row(current.row()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    // ---- the table: one column, every row ----

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // A cell outside the table is one that is no cell. Qt 6.4: its AT-SPI
    // bridge asks any cell a reader names for its extents and whether it is
    // selected without looking whether there is one.
    QAccessibleInterface* cellAt(int r, int column) const override
    {
        if (column == 0 && r >= 0 && r < rowCount())
            return row(r);
        if (!m_noCell)
            m_noCell = QAccessible::registerAccessibleInterface(new RowInterface(view(), -1));
        return QAccessible::accessibleInterface(m_noCell);
    }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }
    int columnCount() const override { return rowCount() > 0 ? 1 : 0; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }

    int selectedCellCount() const override { return static_cast<int>(selectedRows().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int selectedColumnCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (const QItemSelectionModel* selection = view()->selectionModel())
            for (const QModelIndex& index : selection->selectedIndexes())
                rows << index.row();
        return rows;
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int r : selectedRows())
            cells << row(r);
        return cells;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int r) const override
    {
        return r >= 0 && r < rowCount() && view()->selectionModel()
               && view()->selectionModel()->isRowSelected(r, view()->rootIndex());
    }
    bool selectRow(int r) override
    {
        QItemSelectionModel* selection = view()->selectionModel();
        if (!selection || r < 0 || r >= rowCount())
            return false;
        view()->clearSelection(); // one row selected at most
        selection->select(modelIndex(view(), r), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectRow(int r) override
    {
        QItemSelectionModel* selection = view()->selectionModel();
        if (!selection || r < 0 || r >= rowCount() || selectedRowCount() <= 1)
            return false; // a list with one row selected keeps it, as Qt's
        selection->select(modelIndex(view(), r), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Appended rows move no row; rows taken away or a new model end the rows
    // kept. Nothing here walks the list.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        switch (event->modelChangeType()) {
        case QAccessibleTableModelChangeEvent::RowsInserted:
        case QAccessibleTableModelChangeEvent::ColumnsInserted:
        case QAccessibleTableModelChangeEvent::DataChanged: break;
        case QAccessibleTableModelChangeEvent::ModelReset:
        case QAccessibleTableModelChangeEvent::RowsRemoved:
        case QAccessibleTableModelChangeEvent::ColumnsRemoved:
            for (const Kept& kept : m_kept)
                QAccessible::deleteAccessibleInterface(kept.id);
            m_kept.clear();
            break;
        }
    }

private:
    struct Kept {
        int row;
        QAccessible::Id id;
    };

    RowView* view() const { return static_cast<RowView*>(object()); }

    // The rows given as children: every row of a short list, else those in view.
    RowView::Shown children() const
    {
        const int rows = rowCount();
        return rows <= kAllRowsChildren ? RowView::Shown{0, rows} : view()->shownRows();
    }

    // The interface of row `r`, from the pool or made and added to it; the
    // pool is kept in order of use, the last used last.
    QAccessibleInterface* row(int r) const
    {
        const auto found = std::find_if(m_kept.begin(), m_kept.end(), [r](const Kept& k) { return k.row == r; });
        if (found != m_kept.end()) {
            const Kept kept = *found;
            m_kept.erase(found);
            m_kept.push_back(kept);
            return QAccessible::accessibleInterface(kept.id);
        }
        trim(1);
        auto* iface = new RowInterface(view(), r);
        m_kept.push_back({r, QAccessible::registerAccessibleInterface(iface)});
        return iface;
    }

    // Makes room for `room` more rows: deletes the rows used longest ago
    // that are neither children nor current, down to the pool's size.
    void trim(int room) const
    {
        const RowView::Shown shown = children();
        const QModelIndex current = view()->currentIndex();
        const int currentRow = current.isValid() ? current.row() : -1;
        const std::size_t most = static_cast<std::size_t>(std::max(shown.count, 0) + 1 + kSpareRows);
        for (auto it = m_kept.begin(); it != m_kept.end() && m_kept.size() + std::size_t(room) > most;) {
            const bool inView = it->row >= shown.first && it->row < shown.first + shown.count;
            if (inView || it->row == currentRow) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(it->id);
            it = m_kept.erase(it);
        }
    }

    mutable std::vector<Kept> m_kept;
    mutable QAccessible::Id m_noCell = 0; // cellAt() outside the table
};

} // namespace

QAccessibleInterface* listInterface(RowView* view)
{
    return new ListInterface(view);
}

int rowInterfacesKept(QAbstractItemView* view)
{
    auto* rows = dynamic_cast<RowView*>(view);
    if (!rows)
        return 0;
    auto* list = dynamic_cast<ListInterface*>(QAccessible::queryAccessibleInterface(rows));
    return list ? list->kept() : 0;
}

} // namespace forms::detail
