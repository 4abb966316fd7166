// Accessible names for the controls that show no caption of their own.

#include "accessible/controlnames.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace forms::detail {

namespace {

// How much two spans [left, left + width) share, in twips; 0 when they do not meet.
int overlap(int left1, int width1, int left2, int width2)
{
    return std::max(0, std::min(left1 + width1, left2 + width2) - std::max(left1, left2));
}

// The label that heads `control` in the description, or none. Works on the
// description's twips, so the choice does not depend on fonts or scaling.
const ControlDescription* headingLabel(const ControlDescription& control, const FormDescription& description)
{
    const ControlDescription* best = nullptr;
    int bestGap = 0;
    int bestOverlap = 0;
    for (const ControlDescription& label : description.controls) {
        if (label.kind != Kind::Label || label.top + label.height > control.top)
            continue;
        const int shared = overlap(label.left, label.width, control.left, control.width);
        if (shared == 0)
            continue;
        const int gap = control.top - (label.top + label.height);
        if (!best || gap < bestGap || (gap == bestGap && shared > bestOverlap)) {
            best = &label;
            bestGap = gap;
            bestOverlap = shared;
        }
    }
    return best;
}

} // namespace

void nameControls(QWidget& window, const FormDescription& description)
{
    std::vector<const ControlDescription*> naming; // the labels that name a box
    for (const ControlDescription& c : description.controls) {
        if (c.kind != Kind::TextBox && c.kind != Kind::ListBox)
            continue;
        QWidget* w = window.findChild<QWidget*>(c.name, Qt::FindDirectChildrenOnly);
        if (!w)
            continue;
        if (!c.accessibleName.isEmpty()) {
            w->setAccessibleName(c.accessibleName);
            continue;
        }
        const ControlDescription* heading = headingLabel(c, description);
        if (!heading)
            continue;
        w->setAccessibleName(heading->caption.trimmed());
        naming.push_back(heading);
        if (auto* label = window.findChild<QLabel*>(heading->name, Qt::FindDirectChildrenOnly))
            label->setBuddy(w);
    }
    // A button is named by its caption; the label that heads it says what it
    // is for, and is read as the button's description when it takes the focus.
    for (const ControlDescription& c : description.controls) {
        if (c.kind != Kind::CommandButton)
            continue;
        const ControlDescription* heading = headingLabel(c, description);
        if (!heading || std::find(naming.begin(), naming.end(), heading) != naming.end())
            continue;
        if (QWidget* w = window.findChild<QWidget*>(c.name, Qt::FindDirectChildrenOnly))
            w->setAccessibleDescription(heading->caption.trimmed());
    }
}

} // namespace forms::detail
