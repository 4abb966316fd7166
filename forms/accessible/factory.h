#pragma once
// The one factory of the runtime's interfaces for screen readers: which
// widget of those the runtime makes gets which interface. Every other widget
// is left to Qt's own interfaces, and so are the labels, which Qt's read by
// their captions.

class QAccessibleInterface;
class QObject;
class QString;

namespace forms::detail {

// The interface of `object` asked at `className`: of the program's window
// (window.h), of a QPushButton (buttonactions.h), of a QLineEdit
// (textboxtext.h), of a list box's view asked at QListView
// (listinterface.h); nothing for anything else.
QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);

// Puts the factory before Qt's own, once a process; needs the application,
// whose start-up installs Qt's.
void installInterfaces();

} // namespace forms::detail
