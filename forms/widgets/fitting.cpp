// Narrowing a control's font until its text fits the control.

#include "widgets/fitting.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <climits>

namespace forms::detail {

QFont narrowedToFit(QFont font, const std::function<bool(const QFont&)>& fits)
{
    if (fits(font))
        return font;
    // Narrower never makes a text wider: the widest stretch that fits is
    // found by halving.
    int narrow = kNarrowestStretch; // fits, or the narrowest there is
    int wide = font.stretch() == QFont::AnyStretch ? int(QFont::Unstretched) : font.stretch(); // does not fit
    if (wide <= narrow)
        return font;
    while (wide - narrow > 1) {
        const int middle = (narrow + wide) / 2;
        font.setStretch(middle);
        (fits(font) ? narrow : wide) = middle;
    }
    font.setStretch(narrow);
    return font;
}

bool captionFits(const QPushButton& button, const QFont& font)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.fontMetrics = QFontMetrics(font);
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return QFontMetrics(font).horizontalAdvance(button.text()) <= contents.width();
}

bool captionFits(const QLabel& label, const QFont& font)
{
    const QRect box = label.contentsRect();
    const QRect text = QFontMetrics(font).boundingRect(QRect(0, 0, box.width(), INT_MAX),
                                                       int(label.alignment()) | Qt::TextWordWrap, label.text());
    return text.width() <= box.width() && text.height() <= box.height();
}

bool rowsFit(const QWidget& viewport, const QStringList& rows, const QFont& font)
{
    // An item's text keeps this margin from either side of its row.
    const int margin = viewport.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &viewport) + 1;
    const int width = viewport.width() - 2 * margin;
    const QFontMetrics metrics(font);
    for (const QString& row : rows)
        if (metrics.horizontalAdvance(row) > width)
            return false;
    return true;
}

} // namespace forms::detail
