// The control handles: reaching a bound control from a handler.

#include "forms/controls.h"

#include "widgets/formaccess.h"
#include "widgets/formwindow.h"
#include "widgets/list/rowmodel.h"

#include <QLineEdit>
#include <QListView>

#include <algorithm>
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
QLineEdit* TextBox::edit() const
{
    return static_cast<QLineEdit*>(control());
}

QString TextBox::text() const
{
    return edit()->text();
}
// A text the program assigns is kept whole, however long; the user may then
// type only within its length, or within the typed length if that is more.
void TextBox::setText(const QString& text)
{
    QLineEdit* field = edit();
    field->setMaxLength(int(std::max<qsizetype>(detail::kTypedLength, text.size())));
    field->setText(text);
}

ListBox::ListBox(Form& form, QString name) : Control(form, std::move(name), Kind::ListBox) {}

// A ListBox's control is a list view over the rows of a RowModel.
detail::RowModel& ListBox::rows() const
{
    return *static_cast<detail::RowModel*>(static_cast<QListView*>(control())->model());
}

void ListBox::addItem(const QString& row)
{
    rows().append(row);
}

} // namespace forms
