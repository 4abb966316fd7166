#pragma once
// The window: the widget a description is built into, its controls, and the
// surface Print draws on. Inside forms/ only (and its tests); programs reach
// the window through Form and the control handles.

#include "form.h"

#include <QFont>
#include <QWidget>

#include <vector>

namespace forms::detail {

// Twips to device-independent pixels: 15 twips are one pixel at 96 dpi; Qt's
// high-DPI scaling maps those pixels to the screen.
inline constexpr int kTwipsPerPixel = 15;
int pixels(int twips);

// The font of a description, with "MS Sans Serif" substituted by an installed
// face; no font means the desktop's default control font.
QFont fontFor(const std::optional<Font>& font);

// What Print has drawn since the last Cls: one text a line, the last line the
// one the print position is on.
class PrintSurface {
public:
    void print(const QString& text) { m_lines.back() += text; }
    void newLine() { m_lines.emplace_back(); }
    void clear() { m_lines.assign(1, QString()); }
    const std::vector<QString>& lines() const { return m_lines; }

private:
    std::vector<QString> m_lines{QString()};
};

class FormWindow : public QWidget {
public:
    explicit FormWindow(const FormDescription& description);

    QWidget* control(const QString& name) const;
    PrintSurface& surface() { return m_surface; }
    const PrintSurface& surface() const { return m_surface; }
    // The print position, in twips.
    int printX() const;
    int printY() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PrintSurface m_surface;
};

} // namespace forms::detail
