#pragma once
// The handles through which handlers reach the controls of their window: a
// TextBox or ListBox member of the program's form, named as in the description.
// Start-up binds each handle to its control once, checking the name and the
// kind, and fails naming the handle when either does not match; from then on
// a handle reaches its control directly.

#include <QString>

class QLineEdit;
class QWidget;

namespace forms {

class Form;
enum class Kind;

namespace detail {
class RowModel;
struct FormAccess;
} // namespace detail

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return m_name; }
    // The kind of control the handle reaches.
    Kind kind() const { return m_kind; }

protected:
    // Registers the handle with `form`, whose start-up binds it.
    Control(Form& form, QString name, Kind kind);
    virtual ~Control() = default;
    // The control start-up bound the handle to, of kind() by the description;
    // throws std::logic_error for a handle that start-up has not bound.
    QWidget* control() const;

private:
    friend struct detail::FormAccess;

    QString m_name;
    Kind m_kind;
    QWidget* m_control = nullptr;
};

class TextBox : public Control {
public:
    TextBox(Form& form, QString name);
    QString text() const;
    // Assigning Text replaces the shown text.
    void setText(const QString& text);

private:
    QLineEdit* edit() const;
};

class ListBox : public Control {
public:
    ListBox(Form& form, QString name);
    // Appends a row at the end of the list.
    void addItem(const QString& row);

private:
    friend struct detail::FormAccess;
    detail::RowModel& rows() const;
};

} // namespace forms
