#pragma once
// Narrowing a control's font until its text fits the control. Private to forms/.

#include <QFont>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace forms::detail {

// The narrowest a face is drawn, in percent of its own width: Qt draws a face
// narrower than it is by scaling its glyphs across.
inline constexpr int kNarrowestStretch = 75;

// `font` as it is when `fits` holds for it, else at the widest stretch below
// its own down to kNarrowestStretch at which `fits` holds, else at
// kNarrowestStretch. The descriptions place controls for the widths of
// "MS Sans Serif", and a face standing in for it may be wider.
QFont narrowedToFit(QFont font, const std::function<bool(const QFont&)>& fits);

// A button's caption on one line inside its frame, a label's wrapped text
// inside its box, a list's rows inside its viewport (the rows given: those in
// view), each in the control's own font.
bool captionFits(const QPushButton& button, const QFont& font);
bool captionFits(const QLabel& label, const QFont& font);
bool rowsFit(const QWidget& viewport, const QStringList& rows, const QFont& font);

} // namespace forms::detail
