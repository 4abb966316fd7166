#pragma once
// The program side of the forms runtime: a window described as data, the
// handles through which handlers reach its controls, and start-up.
//
// A program is one class derived from Form. It declares
//     static const char* const title;                 // the program's name
//     static const forms::FormDescription description;
//     static const forms::Bindings<ThatClass> bindings;
// and main() calls forms::startUp<ThatClass>(argc, argv). Start-up builds the
// window and its controls from the description (positions in twips), binds the
// handlers, raises Load, shows the window and runs events until it closes.
// Widgets stay inside forms/; the program sees only the handles below.

#include "value.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace forms {

enum class Kind { Form, CommandButton, ListBox, TextBox, Label };
enum class Event { Load, Click };

// A font of the description: "MS Sans Serif", regular, at `points`; the runtime
// substitutes an installed sans-serif face that covers Cyrillic.
struct Font {
    double points = 0;
    static std::optional<Font> sans(double points) { return Font{points}; }
};
inline constexpr std::nullopt_t kNoFont = std::nullopt;  // the desktop's default control font

struct ControlDescription {
    QString name;
    Kind kind;
    QString caption;
    int left, top, width, height;  // twips, from the top-left of the client area
    std::optional<Font> font;
    int tabIndex;
    QString accessibleName = {};  // what a screen reader calls a TextBox or ListBox (accessibility.h)
};

struct FormDescription {
    QString name;
    QString caption;
    int clientWidth, clientHeight;  // twips
    std::optional<Font> font;
    std::vector<ControlDescription> controls;  // in the order they are created
};

template <typename F>
struct Binding {
    QString control;  // a control's name, or the window's own for Load
    Event event;
    void (F::*handler)();
};
template <typename F>
using Bindings = std::vector<Binding<F>>;

class Form;

namespace detail {
class FormWindow;
struct ErasedBinding {
    QString control;
    Event event;
    std::function<void()> handler;
};
// Builds the window of `form` from its description and raises Load; with
// `exec`, shows it and runs events until it closes, returning the exit status.
int startUp(Form& form, const char* title, const FormDescription& description,
            std::vector<ErasedBinding> bindings, bool exec);
} // namespace detail

// Ends of a Print item: ";" keeps the position on the line; without it the
// line ends after the item.
enum class PrintEnd { NewLine, Semicolon };

class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Print with no item: ends the current line.
    void print();
    // Print item[;]: a text unchanged, a number as its Str text and one blank.
    void print(const Value& item, PrintEnd end = PrintEnd::NewLine);
    // Clears what was printed; the print position returns to the top-left.
    void cls();
    // The print position, in twips from the top-left of the client area.
    int currentX() const;
    int currentY() const;
    // What has been printed since the last Cls, one text a line.
    const std::vector<QString>& printedLines() const;

    // The runtime's window; for the runtime and its tests.
    detail::FormWindow* window() const { return m_window.get(); }

private:
    friend int detail::startUp(Form&, const char*, const FormDescription&,
                               std::vector<detail::ErasedBinding>, bool);
    std::unique_ptr<detail::FormWindow> m_window;
};

// A handle on a control of a form, found by name when first used.
class Control {
public:
    Control(Form& form, QString name) : m_form(form), m_name(std::move(name)) {}
    const QString& name() const { return m_name; }

protected:
    QWidget* widget() const;

private:
    Form& m_form;
    QString m_name;
};

class TextBox : public Control {
public:
    using Control::Control;
    QString text() const;
    // Assigning Text replaces the shown text.
    void setText(const QString& text);
};

class ListBox : public Control {
public:
    using Control::Control;
    // Appends a row at the end of the list.
    void addItem(const QString& row);
    int listCount() const;
    QString list(int index) const;
};

// The dialogs. InputBox returns the typed text, or the empty text for Cancel,
// Escape or closing the dialog. MsgBox with buttons 0 shows OK alone, without
// an icon, and returns 1 (OK) however it is closed.
QString inputBox(const QString& prompt, const QString& title);
int msgBox(const QString& prompt, int buttons, const QString& title);

// End: the program ends at once with exit status 0; the running handler goes
// no further.
[[noreturn]] void end();

// The window that dialogs are centred on: the program's window while it is
// shown, otherwise none (the screen).
QWidget* dialogParent();

// Builds the application for a program: font substitution, the window icon,
// and a clean exit with status 1 when no display can be reached. Tests build
// their own QApplication and call prepareApplication() on it.
void prepareApplication(const char* title);
int runProgram(int argc, char** argv, const char* title, const std::function<int()>& body);

template <typename F>
std::vector<detail::ErasedBinding> eraseBindings(F& form, const Bindings<F>& bindings)
{
    std::vector<detail::ErasedBinding> erased;
    for (const Binding<F>& b : bindings)
        erased.push_back({b.control, b.event, [&form, h = b.handler] { (form.*h)(); }});
    return erased;
}

// Builds the window of `form`, raises Load and shows it, without running the
// event loop: for tests, which drive events themselves.
template <typename F>
void show(F& form)
{
    detail::startUp(form, F::title, F::description, eraseBindings(form, F::bindings), false);
}

// The program's entry: never returns to the caller but with the exit status.
template <typename F>
int startUp(int argc, char** argv)
{
    return runProgram(argc, argv, F::title, [] {
        F form;
        return detail::startUp(form, F::title, F::description, eraseBindings(form, F::bindings), true);
    });
}

} // namespace forms
