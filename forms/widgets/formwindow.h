#pragma once
// The window: the widget a description is built into, its controls, and the
// surface Print draws on. Private to forms/ (and its tests); programs reach
// the window through Form and the control handles.

#include "forms/form.h"

#include <QFont>
#include <QWidget>

#include <memory>
#include <vector>

namespace forms::detail {

// Twips to device-independent pixels: 15 twips are one pixel at 96 dpi; Qt's
// high-DPI scaling maps those pixels to the screen.
inline constexpr int kTwipsPerPixel = 15;
int pixels(int twips);

// The most a user can type or paste into a field: Qt's default maximum
// length. Qt lays out a field's whole line on every change and repaint, and a
// line of many right-to-left runs (a pasted '\u200f1' over and over) takes
// seconds at 700 KB; at this length it takes a tenth of one.
inline constexpr int kTypedLength = 32767;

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

// Told just before and just after each change to what a window has printed,
// so that it can pass the change on (to screen readers: accessible/printedtext.h).
class PrintWatcher {
public:
    virtual ~PrintWatcher() = default;
    // `clears`: the change is a Cls, which removes everything printed.
    virtual void aboutToChange(const PrintSurface& surface, bool clears) = 0;
    virtual void changed(const PrintSurface& surface) = 0;
};

class FormWindow : public QWidget {
public:
    explicit FormWindow(const FormDescription& description);
    ~FormWindow() override;

    QWidget* control(const QString& name) const;

    // Print and Cls on the window's surface.
    void print(const QString& text, PrintEnd end);
    void newLine();
    void clear();
    const PrintSurface& surface() const { return m_surface; }
    void setPrintWatcher(std::unique_ptr<PrintWatcher> watcher);
    // The print position, in twips.
    int printX() const;
    int printY() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Change;
    PrintSurface m_surface;
    std::unique_ptr<PrintWatcher> m_watcher;
};

// The program's window from when start-up shows it until it goes.
void setProgramWindow(FormWindow* window);
// The window that dialogs are centred on: the program's window while it is
// shown, otherwise none (the screen).
QWidget* dialogParent();

} // namespace forms::detail
