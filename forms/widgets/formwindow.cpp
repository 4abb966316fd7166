// The window: building it and its controls from a description, fonts and
// twips, and Print and Cls on its surface.

#include "widgets/formwindow.h"

#include "widgets/fitting.h"
#include "widgets/list/rowmodel.h"
#include "widgets/list/rowview.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

namespace forms {

namespace detail {

// Builds a window and its child controls from a description, and keeps the text printed on it.
// Print and Cls go from Form through its m_window into the surface, each inside a Change that
// tells the watcher and asks for a repaint; paintEvent then draws from the surface alone. Start-up
// registers the window with setProgramWindow, and dialogs find it through dialogParent until it is
// hidden or destroyed.
int pixels(int twips)
{
    // Adding half a pixel (7 twips) rounds sizes of zero or more to the nearest: 112 twips give
    // 119 / 15 = 7, 113 give 120 / 15 = 8.
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

QFont fontFor(const std::optional<Font>& font)
{
    if (!font)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(font->points);
    f.setWeight(QFont::Normal);
    // Steers Qt to a sans-serif face when the named one is not installed.
    f.setStyleHint(QFont::SansSerif);
    return f;
}

namespace {

FormWindow* g_programWindow = nullptr;

QWidget* createControl(const ControlDescription& c, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (c.kind) {
    case Kind::CommandButton: {
        auto* button = new QPushButton(c.caption, parent);
        // Enter presses a focused button, as Space does.
        button->setAutoDefault(true);
        w = button;
        break;
    }
    case Kind::ListBox: {
        auto* view = new RowView(parent);
        view->setModel(new RowModel(view));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        w = view;
        break;
    }
    case Kind::TextBox: {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(kTypedLength);
        edit->setText(c.caption);
        w = edit;
        break;
    }
    case Kind::Label: {
        auto* label = new QLabel(c.caption, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        w = label;
        break;
    }
    case Kind::Form:
        throw std::logic_error(QStringLiteral("%1 ҳамчун равзана тасвир шудааст").arg(c.name).toStdString());
    }
    w->setObjectName(c.name);
    w->setFont(fontFor(c.font));
    w->setGeometry(pixels(c.left), pixels(c.top), pixels(c.width), pixels(c.height));
    // A caption is shown whole: in a narrower font where the face is wider
    // than the control was placed for. (A list's rows: rowview.cpp.)
    if (auto* button = qobject_cast<QPushButton*>(w))
        w->setFont(narrowedToFit(w->font(), [&](const QFont& f) { return captionFits(*button, f); }));
    else if (auto* label = qobject_cast<QLabel*>(w))
        w->setFont(narrowedToFit(w->font(), [&](const QFont& f) { return captionFits(*label, f); }));
    return w;
}

} // namespace

FormWindow::FormWindow(const FormDescription& description)
{
    setObjectName(description.name);
    setWindowTitle(description.caption);
    setFont(fontFor(description.font));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The client area; the desktop chooses the position. No layout: controls
    // keep their place and size when the window is resized.
    resize(pixels(description.clientWidth), pixels(description.clientHeight));

    std::vector<std::pair<int, QWidget*>> focusable;
    for (const ControlDescription& c : description.controls) {
        QWidget* w = createControl(c, this);
        if (w->focusPolicy() != Qt::NoFocus)
            focusable.emplace_back(c.tabIndex, w);
    }
    // Stable, so controls with the same tab index keep the order of the description.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    // setTabOrder() links one pair at a time, so the pairs must run from first to last for the
    // chain to hold.
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    if (!focusable.empty())
        focusable.front().second->setFocus(Qt::OtherFocusReason);
}

FormWindow::~FormWindow()
{
    // Another window may have been registered since; only this one's pointer would dangle in
    // dialogParent().
    if (g_programWindow == this)
        g_programWindow = nullptr;
}

QWidget* FormWindow::control(const QString& name) const
{
    return findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// One change to the printed text, told to the watcher before and after.
class FormWindow::Change {
public:
    // Construct it before touching the surface: the watcher must still see the old text here, and
    // the destructor shows it the new text, even when the change throws. The watcher's changed()
    // must not throw, since it runs in a destructor.
    Change(FormWindow& window, bool clears) : m_window(window)
    {
        if (m_window.m_watcher)
            m_window.m_watcher->aboutToChange(m_window.m_surface, clears);
    }
    ~Change()
    {
        if (m_window.m_watcher)
            m_window.m_watcher->changed(m_window.m_surface);
        m_window.update();
    }
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

private:
    FormWindow& m_window;
};

void FormWindow::print(const QString& text, PrintEnd end)
{
    // One Change spans the text and its line end, so the watcher hears of a single change.
    const Change change(*this, false);
    m_surface.print(text);
    if (end == PrintEnd::NewLine)
        m_surface.newLine();
}

void FormWindow::newLine()
{
    const Change change(*this, false);
    m_surface.newLine();
}

void FormWindow::clear()
{
    const Change change(*this, true);
    m_surface.clear();
}

void FormWindow::setPrintWatcher(std::unique_ptr<PrintWatcher> watcher)
{
    m_watcher = std::move(watcher);
}

int FormWindow::printX() const
{
    return QFontMetrics(font()).horizontalAdvance(m_surface.lines().back()) * kTwipsPerPixel;
}

int FormWindow::printY() const
{
    return static_cast<int>(m_surface.lines().size() - 1) * QFontMetrics(font()).height() * kTwipsPerPixel;
}

void FormWindow::paintEvent(QPaintEvent*)
{
    // The window keeps what was printed and draws it again on every repaint.
    // With nothing printed there is nothing to draw, and the window's font
    // need not be loaded for it at start-up.
    const std::vector<QString>& lines = m_surface.lines();
    if (std::all_of(lines.begin(), lines.end(), [](const QString& line) { return line.isEmpty(); }))
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    // drawText() takes the baseline, so starting at the ascent puts the top of the first line at
    // 0, in step with printY().
    int baseline = metrics.ascent();
    for (const QString& line : lines) {
        if (!line.isEmpty())
            painter.drawText(0, baseline, line);
        // Empty lines are not drawn but still take up their height.
        baseline += metrics.height();
    }
}

void setProgramWindow(FormWindow* window)
{
    g_programWindow = window;
}

QWidget* dialogParent()
{
    QWidget* w = g_programWindow;
    return w && w->isVisible() ? w : nullptr;
}

} // namespace detail

// ---- the program side ------------------------------------------------------

Form::Form() = default;
// Defined here, where FormWindow is complete, as the unique_ptr to it needs for deletion.
Form::~Form() = default;

void Form::print()
{
    m_window->newLine();
}

void Form::print(const Value& item, PrintEnd end)
{
    // Texts and empty values print as they are; any other value goes through str() and gets a
    // blank after it, which keeps the next item on the line apart.
    m_window->print(item.isText() || item.isEmpty() ? item.toText() : str(item) + QLatin1Char(' '), end);
}

void Form::cls()
{
    m_window->clear();
}

} // namespace forms
