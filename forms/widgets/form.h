#pragma once
// The form a program is: its window described as data, the bindings of its
// handlers, Print and Cls (formwindow.cpp), and End (handlers.cpp). The
// handles of its controls are in controls.h, the dialogs in dialogs.h, the
// program's start in startup.h.
//
// A program is one class derived from Form. It declares
//     static const char* const title;                 // the program's name
//     static const forms::FormDescription description;
//     static const forms::Bindings<ThatClass> bindings;
// and main() calls forms::startUp<ThatClass>(argc, argv) (startup.h). Start-up
// builds the window and its controls from the description (positions in
// twips), checks the bindings and the control handles against it, raises
// Load, shows the window and runs events until it closes. Widgets stay inside
// forms/; the program sees only the handles of controls.h.

#include "forms/value.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace forms {

enum class Kind { Form, CommandButton, ListBox, TextBox, Label };
enum class Event { Load, Click };

// A font of the description: "MS Sans Serif", regular, at `points`; the runtime
// substitutes an installed sans-serif face that covers Cyrillic.
struct Font {
    double points = 0;
    static std::optional<Font> sans(double points) { return Font{points}; }
};
inline constexpr std::nullopt_t kNoFont = std::nullopt; // the desktop's default control font

struct ControlDescription {
    QString name;
    Kind kind;
    QString caption;
    int left, top, width, height; // twips, from the top-left of the client area
    std::optional<Font> font;
    int tabIndex;
    QString accessibleName = {}; // what a screen reader calls a TextBox or ListBox (accessible/controlnames.h)
};

struct FormDescription {
    QString name;
    QString caption;
    int clientWidth, clientHeight; // twips
    std::optional<Font> font;
    std::vector<ControlDescription> controls; // in the order they are created
};

template <typename F>
struct Binding {
    QString control; // a control's name, or the window's own for Load
    Event event;
    void (F::*handler)();
};
template <typename F>
using Bindings = std::vector<Binding<F>>;

class Control;

namespace detail {
class FormWindow;
struct FormAccess;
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
    void print(const QString& text, PrintEnd end = PrintEnd::NewLine) { print(Value::text(text), end); }
    // Clears what was printed; the print position returns to the top-left.
    void cls();

private:
    friend struct detail::FormAccess;
    std::unique_ptr<detail::FormWindow> m_window;
    std::vector<Control*> m_handles; // the form's control handles, bound at start-up
};

// End: the program ends at once with exit status 0; the running handler goes
// no further.
[[noreturn]] void end();

} // namespace forms
