// The control handles: reaching a bound control from a handler.

#include "forms/controls.h"

#include "widgets/formaccess.h"
#include "widgets/list/rowmodel.h"

#include <QLineEdit>
#include <QListView>

#include <stdexcept>

namespace forms {

Control::Control(Form& form, QString name, Kind kind) : m_name(std::move(name)), m_kind(kind)
{
    detail::FormAccess::handles(form).push_back(this);
}

QWidget* Control::control() const
{
    if (!m_control)
        throw std::logic_error(QStringLiteral("%1 пеш аз бастани идоракуниҳо истифода шуд").arg(m_name).toStdString());
    return m_control;
}

TextBox::TextBox(Form& form, QString name) : Control(form, std::move(name), Kind::TextBox) {}

// Start-up binds a TextBox only to a control made for a TextBox: a QLineEdit.
QLineEdit* TextBox::edit() const { return static_cast<QLineEdit*>(control()); }

QString TextBox::text() const { return edit()->text(); }
void TextBox::setText(const QString& text) { edit()->setText(text); }

ListBox::ListBox(Form& form, QString name) : Control(form, std::move(name), Kind::ListBox) {}

// A ListBox's control is a list view over the rows of a RowModel.
detail::RowModel& ListBox::rows() const
{
    return *static_cast<detail::RowModel*>(static_cast<QListView*>(control())->model());
}

void ListBox::addItem(const QString& row) { rows().append(row); }

} // namespace forms
