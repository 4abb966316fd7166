#pragma once
// A list box as a screen reader reaches it. Qt 6.4: its interface for an item
// view gives every row as a child, and keeps the interface of every row it has
// made until the list goes: a reader that asks a list of a million rows for its
// children gets a million interfaces made in one call, and every insertion then
// walks all of them. This one gives as children only the rows in view, as
// AT-SPI expects of a long list (a list of up to 500 rows gives them all, so
// that a reader counts them), and reaches any row by number through the list's
// table (which also tells the reader that the list manages its descendants). It
// keeps the interfaces of its children, the current row and a few rows asked
// for by number, and no more. Its role, states, texts and the rows' own are
// those Qt gives a list that selects one row at most, as a list box does.

class QAbstractItemView;
class QAccessibleInterface;

namespace forms::detail {

class RowView;

// The interface of a list box's view (factory.h).
QAccessibleInterface* listInterface(RowView* view);

// The row interfaces a list box's interface keeps now; 0 for a view that has
// none of ours.
int rowInterfacesKept(QAbstractItemView* view);

} // namespace forms::detail
