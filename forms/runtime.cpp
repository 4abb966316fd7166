// Start-up, event delivery and run-time error reports: the part of the forms
// runtime that turns a window description into widgets and calls handlers.

#include "formwindow.h"
#include "accessibility.h"
#include "platform.h"
#include "printedtext.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#if defined(TOLVEK_FONTCONFIG)
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

namespace forms {

namespace {

struct Runtime {
    QByteArray title;                      // the program's name: the title of error reports
    detail::FormWindow* window = nullptr;  // the program's window, once built
    bool ended = false;                    // End was called
    bool startingGui = false;              // connecting to the display
};
Runtime g_runtime;

// Thrown by End and caught where handlers are called: abandons the handler.
struct EndRequest {};

void reportError(const RuntimeError& error)
{
    QMessageBox box(dialogParent());
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(QString::fromUtf8(g_runtime.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(error.message());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void finishEnd()
{
    g_runtime.ended = true;
    if (g_runtime.window)
        g_runtime.window->hide();
    QCoreApplication::exit(0);
}

// Calls a handler. A run-time error it raises is reported and the handler is
// abandoned; the window stays and the program goes on. Nothing thrown here
// reaches Qt's event loop.
void runHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const RuntimeError& error) {
        reportError(error);
    } catch (const EndRequest&) {
        finishEnd();
    }
}

[[noreturn]] void failDescription(const QString& what)
{
    throw std::logic_error(what.toStdString());
}

QtMessageHandler g_previousHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_runtime.startingGui && type != QtFatalMsg) {
        detail::holdMessage(type, context, message);
        return;
    }
    if (type == QtFatalMsg) {
        // A fatal message would abort with a core dump; end with one line instead.
        if (g_runtime.startingGui)
            std::fprintf(stderr, "%s: %s\n", g_runtime.title.constData(), detail::problemText(detail::heldProblem()));
        else
            std::fprintf(stderr, "%s: %s\n", g_runtime.title.constData(),
                         qUtf8Printable(message.section(QLatin1Char('\n'), 0, 0)));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

// ---- the window ------------------------------------------------------------

namespace detail {

int pixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

QFont fontFor(const std::optional<Font>& font)
{
    if (!font)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(font->points);
    f.setWeight(QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

namespace {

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
        edit->setMaxLength(std::numeric_limits<int>::max());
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
        failDescription(QStringLiteral("control %1 is described as a window").arg(c.name));
    }
    w->setObjectName(c.name);
    w->setFont(fontFor(c.font));
    w->setGeometry(pixels(c.left), pixels(c.top), pixels(c.width), pixels(c.height));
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
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    if (!focusable.empty())
        focusable.front().second->setFocus(Qt::OtherFocusReason);
    nameControls(*this, description);
}

QWidget* FormWindow::control(const QString& name) const
{
    return findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

int FormWindow::currentX() const
{
    return QFontMetrics(font()).horizontalAdvance(m_surface.lines().back()) * kTwipsPerPixel;
}

int FormWindow::currentY() const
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
    int baseline = metrics.ascent();
    for (const QString& line : lines) {
        if (!line.isEmpty())
            painter.drawText(0, baseline, line);
        baseline += metrics.height();
    }
}

// ---- the list box's rows ---------------------------------------------------

int RowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant RowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row(index.row());
    return {};
}

void RowModel::append(const QString& text)
{
    if (m_rows == std::numeric_limits<int>::max())
        throw RuntimeError(ErrorKind::Overflow);
    const QByteArray utf8 = text.toUtf8();
    const int slot = m_rows % kPageRows;
    if (slot == 0)
        m_pages.push_back(std::make_unique<Page>());
    Page& page = *m_pages.back();
    if (static_cast<std::size_t>(utf8.size()) > std::numeric_limits<std::uint32_t>::max() - page.text.size())
        throw RuntimeError(ErrorKind::Overflow);
    page.text.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));

    beginInsertRows(QModelIndex(), m_rows, m_rows);
    page.ends[slot] = static_cast<std::uint32_t>(page.text.size());
    ++m_rows;
    endInsertRows();
    // The last page's buffer grows by doubling; once the page is full it
    // gives back what it will not use.
    if (slot == kPageRows - 1)
        page.text.shrink_to_fit();
}

QString RowModel::row(int index) const
{
    if (index < 0 || index >= m_rows)
        throw RuntimeError(ErrorKind::InvalidArgument);
    const Page& page = *m_pages[static_cast<std::size_t>(index / kPageRows)];
    const int slot = index % kPageRows;
    const std::uint32_t begin = slot == 0 ? 0 : page.ends[slot - 1];
    return QString::fromUtf8(page.text.data() + begin, page.ends[slot] - begin);
}

std::size_t RowModel::bytesHeld() const
{
    std::size_t bytes = m_pages.capacity() * sizeof(m_pages[0]);
    for (const auto& page : m_pages)
        bytes += sizeof(Page) + page->text.capacity() + 1;  // capacity() leaves out the final NUL
    return bytes;
}

// ---- the list box's view ---------------------------------------------------

namespace {

// A pixel coordinate far outside any screen, for rows far from the viewport.
int clampedPixels(qint64 pixels)
{
    constexpr qint64 kFar = 1 << 30;
    return static_cast<int>(std::clamp(pixels, -kFar, kFar));
}

} // namespace

RowView::RowView(QWidget* parent) : QListView(parent) {}

int RowView::rows() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QSize RowView::rowSize() const
{
    if (!m_rowSize.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = rows() > 0 ? model()->index(0, modelColumn(), rootIndex()) : QModelIndex();
        QSize size = first.isValid() ? itemDelegateForIndex(first)->sizeHint(option, first)
                                     : QSize(0, fontMetrics().height());
        size.setHeight(std::max(size.height(), 1));
        if (!first.isValid())
            return size;  // measured again once there is a row
        m_rowSize = size;
    }
    return m_rowSize;
}

int RowView::pageRows() const
{
    return std::max(viewport()->height() / rowSize().height(), 1);
}

int RowView::topRow() const
{
    return verticalScrollBar()->value();
}

qint64 RowView::rowAtY(int y) const
{
    const int height = rowSize().height();
    // Rounds down also above the viewport, where y is negative.
    const qint64 lines = y >= 0 ? y / height : -((-qint64(y) + height - 1) / height);
    return topRow() + lines;
}

QRect RowView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return {};
    const QSize size = rowSize();
    const int top = clampedPixels((qint64(index.row()) - topRow()) * size.height());
    return {-horizontalOffset(), top, std::max(size.width(), viewport()->width()), size.height()};
}

QModelIndex RowView::indexAt(const QPoint& point) const
{
    const qint64 row = rowAtY(point.y());
    if (row < 0 || row >= rows() || !visualRect(model()->index(int(row), modelColumn(), rootIndex())).contains(point))
        return {};
    return model()->index(int(row), modelColumn(), rootIndex());
}

void RowView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex())
        return;
    if (m_geometriesPending)
        updateGeometries();
    const int row = index.row();
    const int page = pageRows();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + page)
            top = row - page + 1;
        break;
    case PositionAtTop: top = row; break;
    case PositionAtBottom: top = row - page + 1; break;
    case PositionAtCenter: top = row - page / 2; break;
    }
    verticalScrollBar()->setValue(top);
}

void RowView::doItemsLayout()
{
    // Nothing to lay out: a font or style change only measures the rows anew.
    m_rowSize = QSize();
    QAbstractItemView::doItemsLayout();
}

void RowView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    if (start == 0)
        m_rowSize = QSize();
    QAbstractItemView::rowsInserted(parent, start, end);
    // Only new rows in sight are painted. The scroll bars follow on the next
    // turn of the event loop, once for all the rows a handler appends.
    const int top = topRow();
    if (start <= top + pageRows() && end >= top)
        viewport()->update();
    if (!m_geometriesPending) {
        m_geometriesPending = true;
        QMetaObject::invokeMethod(this, [this] { if (m_geometriesPending) updateGeometries(); },
                                  Qt::QueuedConnection);
    }
}

void RowView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void RowView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        for (const auto& [indexes, kind] : {std::pair{selected.indexes(), QAccessible::SelectionAdd},
                                            std::pair{deselected.indexes(), QAccessible::SelectionRemove}}) {
            if (indexes.isEmpty())
                continue;
            QAccessibleEvent event(this, kind);
            event.setChild(indexes.first().row());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void RowView::scrollContentsBy(int dx, int dy)
{
    // dy counts rows, dx pixels.
    if (std::abs(dy) < pageRows())
        viewport()->scroll(dx, dy * rowSize().height());
    else
        viewport()->update();
}

int RowView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int RowView::verticalOffset() const
{
    return clampedPixels(qint64(topRow()) * rowSize().height());
}

QModelIndex RowView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rows();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, modelColumn(), rootIndex());
    qint64 row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious: row -= 1; break;
    case MoveDown:
    case MoveNext: row += 1; break;
    case MovePageUp: row -= pageRows(); break;
    case MovePageDown: row += pageRows(); break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = count - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    return model()->index(int(std::clamp<qint64>(row, 0, count - 1)), modelColumn(), rootIndex());
}

void RowView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    const qint64 first = std::max<qint64>(rowAtY(rect.top()), 0);
    const qint64 last = std::min<qint64>(rowAtY(rect.bottom()), rows() - 1);
    QItemSelection selection;
    if (first <= last)
        selection.select(model()->index(int(first), modelColumn(), rootIndex()),
                         model()->index(int(last), modelColumn(), rootIndex()));
    selectionModel()->select(selection, command);
}

QRegion RowView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const int shownFirst = topRow();
    const int shownLast = shownFirst + pageRows();  // with the row cut at the bottom
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > modelColumn() || range.right() < modelColumn())
            continue;
        const int first = std::max(range.top(), shownFirst);
        const int last = std::min(range.bottom(), shownLast);
        if (first <= last)
            region += visualRect(model()->index(first, modelColumn(), rootIndex()))
                          .united(visualRect(model()->index(last, modelColumn(), rootIndex())));
    }
    return region;
}

void RowView::updateGeometries()
{
    m_geometriesPending = false;
    const QSize size = rowSize();
    const int page = pageRows();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(1);
    vertical->setPageStep(page);
    vertical->setRange(0, std::max(rows() - page, 0));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(std::max(fontMetrics().averageCharWidth(), 1));
    horizontal->setPageStep(viewport()->width());
    horizontal->setRange(0, std::max(rows() > 0 ? size.width() - viewport()->width() : 0, 0));
    QAbstractItemView::updateGeometries();
}

void RowView::paintEvent(QPaintEvent* event)
{
    const int count = rows();
    if (count == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    QPainter painter(viewport());
    const QRect area = event->rect();
    const qint64 first = std::max<qint64>(rowAtY(area.top()), 0);
    const qint64 last = std::min<qint64>(rowAtY(area.bottom()), count - 1);
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(int(row), modelColumn(), rootIndex());
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// ---- start-up --------------------------------------------------------------

int startUp(Form& form, const char* title, const FormDescription& description,
            std::vector<ErasedBinding> bindings, bool exec)
{
    g_runtime.title = title;
    g_runtime.ended = false;
    form.m_window = std::make_unique<FormWindow>(description);
    FormWindow* window = form.m_window.get();

    std::vector<std::function<void()>> load;
    for (ErasedBinding& b : bindings) {
        if (b.event == Event::Load && b.control == description.name) {
            load.push_back(std::move(b.handler));
            continue;
        }
        auto* button = qobject_cast<QAbstractButton*>(window->control(b.control));
        if (b.event != Event::Click || !button)
            failDescription(QStringLiteral("window %1 has no control %2 for the bound handler")
                                .arg(description.name, b.control));
        QObject::connect(button, &QAbstractButton::clicked, window,
                         [handler = std::move(b.handler)] { runHandler(handler); });
    }

    for (const auto& handler : load)
        runHandler(handler);
    if (g_runtime.ended)
        return 0;

    g_runtime.window = window;
    QObject::connect(window, &QObject::destroyed, [window] {
        if (g_runtime.window == window)
            g_runtime.window = nullptr;
    });
    window->show();
    window->activateWindow();
    return exec ? QApplication::exec() : 0;
}

} // namespace detail

// ---- the program side ------------------------------------------------------

Form::Form() = default;
Form::~Form() = default;

void Form::print()
{
    const detail::PrintedTextChange change(*m_window);
    m_window->surface().newLine();
    m_window->update();
}

void Form::print(const Value& item, PrintEnd end)
{
    const detail::PrintedTextChange change(*m_window);
    m_window->surface().print(item.isText() || item.isEmpty() ? item.toText() : str(item) + QLatin1Char(' '));
    if (end == PrintEnd::NewLine)
        m_window->surface().newLine();
    m_window->update();
}

void Form::cls()
{
    const detail::PrintedTextChange change(*m_window, true);
    m_window->surface().clear();
    m_window->update();
}

int Form::currentX() const { return m_window->currentX(); }
int Form::currentY() const { return m_window->currentY(); }
const std::vector<QString>& Form::printedLines() const { return m_window->surface().lines(); }

QWidget* Control::widget() const
{
    QWidget* w = m_form.window() ? m_form.window()->control(m_name) : nullptr;
    if (!w)
        qFatal("window has no control %s", qUtf8Printable(m_name));
    return w;
}

QString TextBox::text() const { return static_cast<QLineEdit*>(widget())->text(); }
void TextBox::setText(const QString& text) { static_cast<QLineEdit*>(widget())->setText(text); }

static detail::RowModel* rows(QWidget* w)
{
    return static_cast<detail::RowModel*>(static_cast<QListView*>(w)->model());
}

void ListBox::addItem(const QString& row) { rows(widget())->append(row); }
int ListBox::listCount() const { return rows(widget())->rowCount(); }
QString ListBox::list(int index) const { return rows(widget())->row(index); }

void end()
{
    throw EndRequest{};
}

QWidget* dialogParent()
{
    QWidget* w = g_runtime.window;
    return w && w->isVisible() ? w : nullptr;
}

void prepareApplication(const char* title)
{
    g_runtime.title = title;
    // The condensed face comes closest to the widths the descriptions were
    // laid out for: Tolvek4's instruction wraps onto two lines, as intended.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Noto Sans"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("FreeSans")});
    QCoreApplication::setApplicationName(QString::fromUtf8(title));
    // The name of the program's desktop entry: the Wayland app_id, by which a
    // dock finds the entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TOLVEK_DESKTOP_ID_PREFIX ".") + QString::fromUtf8(title));
    // The icons are read as PNG by name and handed over as pictures. Given a
    // file name, Qt would ask each of its image format plugins (gif, ico,
    // jpeg) whether it reads the file, loading them all and libjpeg with
    // them: some 2 ms of every start-up.
    QIcon icon;
    for (const char* size : {"16", "32", "48"}) {
        QImageReader reader(QStringLiteral(":/icon/%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

int runProgram(int argc, char** argv, const char* title, const std::function<int()>& body)
{
    g_runtime.title = title;
    const detail::DisplayEnvironment display = detail::DisplayEnvironment::current();
    if (display.displayNeeded() && !display.x11 && !display.wayland) {
        std::fprintf(stderr, "%s: %s\n", title, detail::problemText(detail::DisplayProblem::NoDisplay));
        return 1;
    }
    detail::prepareWayland(display);
    g_previousHandler = qInstallMessageHandler(messageHandler);
#if defined(TOLVEK_FONTCONFIG)
    // Reading the font configuration (its XML files and the font caches) is
    // a step of Qt's start-up, some 5 ms, that needs no display. It runs here
    // while QApplication connects to the display, and Qt finds it done when
    // it asks for its first font: fontconfig loads its configuration once a
    // process, safely from whichever thread asks first.
    std::thread fontConfiguration([] { FcInit(); });
#endif
    g_runtime.startingGui = true;
    QApplication app(argc, argv);
    g_runtime.startingGui = false;
    detail::releaseMessages(g_previousHandler);
#if defined(TOLVEK_FONTCONFIG)
    fontConfiguration.join();
#endif
    prepareApplication(title);
    try {
        return body();
    } catch (const std::logic_error& error) {
        std::fprintf(stderr, "%s: %s\n", title, error.what());
        return 70;
    }
}

} // namespace forms
