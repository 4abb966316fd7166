#pragma once
// What a screen reader hears for the controls of a window. Buttons and labels
// are read by their captions already; a text box or a list box has no caption,
// so it is named here, once the window's controls exist, and a button is
// described by the label above it.

#include "forms/form.h"

class QWidget;

namespace forms::detail {

// Names each TextBox and ListBox of `description` among the children of
// `window`: by the accessible name its description gives, or else by the
// caption of the label that heads it, which then becomes the label's buddy.
// The label that heads a control lies wholly above it, overlaps it
// horizontally, and of those labels is the nearest; of two equally near the
// one that overlaps it more. A control with neither keeps no name. A
// CommandButton, named by its caption, is described by the label that heads
// it (unless that label names a box), which a screen reader reads after the
// button's name when it takes the focus: Tolvek4's instruction, heard as its
// window opens.
void nameControls(QWidget& window, const FormDescription& description);

} // namespace forms::detail
