// The control handles: reaching a bound control from a handler.

#include "handles.h"

#include "form.h"
#include "listbox.h"

#include <QLineEdit>
#include <QListView>

#include <stdexcept>

namespace forms {

// The form stores the bare address, so the handle must stay where it was built for as long as
// start-up may use that list.
Control::Control(Form& form, QString name, Kind kind) : m_name(std::move(name)), m_kind(kind)
{
    detail::FormAccess::handles(form).push_back(this);
}

// An untyped pointer lets one check serve both the editor and the row model.
void Control::checkBound(const void* control) const
{
    if (!control)
        throw std::logic_error(QStringLiteral("%1 пеш аз бастани идоракуниҳо истифода шуд").arg(m_name).toStdString());
}

TextBox::TextBox(Form& form, QString name) : Control(form, std::move(name), Kind::TextBox) {}

// A widget that is not a QLineEdit gives null here, so edit() throws just as it does before
// binding.
void TextBox::bind(QWidget* control) { m_edit = qobject_cast<QLineEdit*>(control); }

QLineEdit* TextBox::edit() const
{
    checkBound(m_edit);
    return m_edit;
}

QString TextBox::text() const { return edit()->text(); }
void TextBox::setText(const QString& text) { edit()->setText(text); }

ListBox::ListBox(Form& form, QString name) : Control(form, std::move(name), Kind::ListBox) {}

void ListBox::bind(QWidget* control)
{
    auto* view = qobject_cast<QListView*>(control);
    // Keeps the model, not the view, so the view needs its RowModel before binding; otherwise
    // m_rows is null and rows() throws.
    m_rows = view ? dynamic_cast<detail::RowModel*>(view->model()) : nullptr;
}

detail::RowModel* ListBox::rows() const
{
    checkBound(m_rows);
    return m_rows;
}

void ListBox::addItem(const QString& row) { rows()->append(row); }
int ListBox::rowCount() const { return rows()->rowCount(); }
QString ListBox::row(int i) const { return rows()->row(i); }

} // namespace forms
