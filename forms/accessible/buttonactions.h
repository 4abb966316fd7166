#pragma once
// The names of a push button's actions, as a screen reader hears them, in
// Tajik. Qt 6.4: its accessibility bridge hands a screen reader each
// action's name exactly as the control's interface lists it (Qt's
// identifiers: "Press", "SetFocus") and carries out the action the reader
// asks for by that same name; the Tajik names of the catalogue reach only
// localizedActionName(), which the bridge never reads. So the buttons get an
// interface of their own that lists the Tajik names and carries each out as
// Qt's does; its role, states, texts and relations are those Qt gives a plain
// push button.

class QAccessibleInterface;
class QPushButton;

namespace forms::detail {

// The interface of `button` (factory.h): the runtime's buttons and its
// dialogs' are plain, none toggles or opens a menu.
QAccessibleInterface* buttonInterface(QPushButton* button);

} // namespace forms::detail
