// Start-up: the application a program runs in, and its window built from the
// description with its handlers and control handles bound.

#include "startup/startup.h"

#include "desktop/announcements.h"
#include "desktop/buttonactions.h"
#include "desktop/catalogue.h"
#include "desktop/controlnames.h"
#include "desktop/listinterface.h"
#include "desktop/printedtext.h"
#include "desktop/textboxtext.h"
#include "platform/platform.h"
#include "widgets/formaccess.h"
#include "widgets/formwindow.h"
#include "widgets/handlers.h"
#include "widgets/keptdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QFontDatabase>
#include <QResource>
#include <QScreen>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace forms {

namespace {

bool g_startingGui = false;              // QApplication is connecting to the display

QtMessageHandler g_previousHandler = nullptr;

// Ends the program at once with one line: no atexit handler, no static
// destructor runs while Qt's threads and the program's own may still run.
// Qt's Wayland platform may say the display has gone on two threads at once:
// the first to come prints the line, the second waits for the end.
[[noreturn]] void endWith(const char* line)
{
    static std::atomic_flag ending;  // clear
    if (ending.test_and_set())
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    std::fprintf(stderr, "%s: %s\n", detail::programTitle().constData(), line);
    std::fflush(stderr);
    std::_Exit(1);
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The display has gone (logout, a crashed server): Qt would end the
    // program next, through exit() or a fatal message, in English.
    if (const char* lost = detail::platform::lostDisplay(message))
        endWith(lost);
    if (g_startingGui && type != QtFatalMsg && detail::platform::holdMessage(type, context, message))
        return;
    if (type == QtFatalMsg) {
        // Qt cannot go on (most often: no connection to the display) and would
        // abort with a core dump once this returns; end with one line instead.
        if (g_startingGui)
            endWith(detail::platform::connectionFailure());
        endWith(qUtf8Printable(message.section(QLatin1Char('\n'), 0, 0)));
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Form: return "Form";
    case Kind::CommandButton: return "CommandButton";
    case Kind::ListBox: return "ListBox";
    case Kind::TextBox: return "TextBox";
    case Kind::Label: return "Label";
    }
    return "?";
}

// Qt reads the list of installed fonts when the first text is measured: in
// Tolvek4 while its text box is built, elsewhere when the window is shown or
// painted. A program reads it on a helper thread while its window's controls
// are built; Qt's font database is safe from any thread and does the reading
// once. Joined before the window goes.
class FontListReader {
public:
    FontListReader()
    {
        try {
            m_thread = std::thread([] { QFontDatabase::families(); });
        } catch (const std::system_error&) {
            // No thread to be had: Qt reads the list itself, when it needs it.
        }
    }
    ~FontListReader()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    FontListReader(const FontListReader&) = delete;
    FontListReader& operator=(const FontListReader&) = delete;

private:
    std::thread m_thread;
};

[[noreturn]] void fail(const QString& line)
{
    throw std::logic_error(line.toStdString());
}

// Binds each control handle of `form` to its control: by name, and only to a
// control of the handle's kind.
void bindHandles(Form& form, const FormDescription& description, detail::FormWindow& window)
{
    for (Control* handle : detail::FormAccess::handles(form)) {
        const ControlDescription* found = nullptr;
        for (const ControlDescription& c : description.controls)
            if (c.name == handle->name())
                found = &c;
        if (!found)
            fail(QStringLiteral("дар равзанаи %1 идоракунии %2 нест")
                     .arg(description.name, handle->name()));
        if (found->kind != handle->kind())
            fail(QStringLiteral("%1 дар равзанаи %2 %3 аст, на %4")
                     .arg(handle->name(), description.name, QLatin1String(kindName(found->kind)),
                          QLatin1String(kindName(handle->kind()))));
        detail::FormAccess::bind(*handle, window.control(handle->name()));
    }
}

} // namespace

void prepareApplication(const char* title)
{
    detail::setProgramTitle(title);
    detail::installTranslation();
    detail::localizeActionNames();
    detail::presentListRows();
    detail::presentPrintedText();
    detail::presentTextBoxes();
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), detail::platform::sansSerifStandIns());
    QCoreApplication::setApplicationName(QString::fromUtf8(title));
    // The name of the program's desktop entry: the Wayland app_id, by which a
    // dock finds the entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TOLVEK_DESKTOP_ID_PREFIX ".") + QString::fromUtf8(title));
    // The icon's pictures are compiled in as raw pixels and copied into their
    // images as they are: decoding PNG would load the PNG library and ask
    // Qt's image format plugins, which then stay loaded.
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QResource pixels(QStringLiteral(":/icon/%1.argb32").arg(size));
        QImage image(size, size, QImage::Format_ARGB32);
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression
            || pixels.size() != image.sizeInBytes())
            continue;
        std::memcpy(image.bits(), pixels.data(), static_cast<std::size_t>(image.sizeInBytes()));
        icon.addPixmap(QPixmap::fromImage(image));
    }
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

namespace detail {

int startUp(Form& form, const char* title, const FormDescription& description,
            std::vector<ErasedBinding> bindings, bool exec)
{
    setProgramTitle(title);
    clearEnd();
    std::unique_ptr<FormWindow>& owned = FormAccess::window(form);
    std::optional<FontListReader> fontList;
    if (exec)
        fontList.emplace();
    owned = std::make_unique<FormWindow>(description);
    FormWindow* window = owned.get();
    nameControls(*window, description);
    // What each press did is told to screen readers once it is done.
    auto announcer = std::make_unique<Announcer>(*window, std::make_unique<PrintedTextWatcher>(*window),
                                                 &platform::tellResult);
    Announcer* results = announcer.get();
    window->setPrintWatcher(std::move(announcer));
    bindHandles(form, description, *window);

    std::vector<std::function<void()>> load;
    for (ErasedBinding& b : bindings) {
        if (b.event == Event::Load && b.control == description.name) {
            load.push_back(std::move(b.handler));
            continue;
        }
        auto* button = qobject_cast<QAbstractButton*>(window->control(b.control));
        if (b.event != Event::Click || !button)
            fail(QStringLiteral("дар равзанаи %1 тугмаи %2 барои коркарди басташуда нест")
                     .arg(description.name, b.control));
        QObject::connect(button, &QAbstractButton::clicked, window, [handler = std::move(b.handler), results] {
            results->pressStarted();
            runHandler(handler);
            results->pressFinished();
        });
    }

    for (const auto& handler : load)
        runHandler(handler);
    if (endCalled())
        return 0;

    setProgramWindow(window);
    window->show();
    window->activateWindow();
    return exec ? QApplication::exec() : 0;
}

// Qt's raster painting has no image format for a screen of fewer than 15
// bits a pixel (an X server at 8 bits): the first widget it paints crashes.
constexpr int kLeastDepth = 15;

// A program gets, before its window: one Tajik line and exit status 1 when no
// display can be reached or drawn on, Qt's fatal messages as one line instead
// of a core dump, then prepareApplication(). A window description that does
// not match its program ends it with one line naming what does not match, and
// status 1.
int runProgram(int argc, char** argv, const char* title, const std::function<int()>& body)
{
    setProgramTitle(title);
    if (const char* problem = platform::missingDisplay()) {
        std::fprintf(stderr, "%s: %s\n", title, problem);
        return 1;
    }
    platform::Preparation preparation;
    if (const char* problem = preparation.failure()) {
        std::fprintf(stderr, "%s: %s\n", title, problem);
        return 1;
    }
    // The programs read no command line: Qt gets the program's name alone, so
    // that none of its own options (-reverse, -stylesheet, -qwindowtitle, ...)
    // applies. Qt on Windows reads the process's command line for arguments()
    // only while argv is the one the process was given: there too nothing
    // else reaches it.
    std::string program = argc > 0 && argv && argv[0] ? argv[0] : title;
    char* arguments[] = {program.data(), nullptr};
    int count = 1;
    g_previousHandler = qInstallMessageHandler(messageHandler);
    g_startingGui = true;
    QApplication app(count, arguments);
    g_startingGui = false;
    // Before Qt's held messages go on: a screen Qt cannot paint on gets the
    // one line alone, as a display that cannot be reached does.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->depth() < kLeastDepth) {
        const QString line = QStringLiteral("умқи ранги экран %1 бит аст (ақаллан %2 бит лозим), барнома оғоз намешавад.")
                                 .arg(screen->depth())
                                 .arg(kLeastDepth);
        std::fprintf(stderr, "%s: %s\n", title, qUtf8Printable(line));
        return 1;
    }
    preparation.connected(g_previousHandler);
    prepareApplication(title);
    // Where Qt's focus runs ahead of the display's, an answered dialog waits
    // for the window manager to offer the next window the focus.
    const std::unique_ptr<QAbstractNativeEventFilter> offers =
        platform::focusOffers([](quintptr window) { focusOffered(static_cast<WId>(window)); });
    if (offers) {
        app.installNativeEventFilter(offers.get());
        followFocusOffers();
    }
    // Keys the display gives a window that a dialog blocks go to the dialog.
    const std::unique_ptr<QAbstractNativeEventFilter> keys =
        platform::modalKeys([](quintptr window) { return static_cast<quintptr>(keysWindow(static_cast<WId>(window))); });
    if (keys)
        app.installNativeEventFilter(keys.get());
    try {
        return body();
    } catch (const std::logic_error& error) {
        std::fprintf(stderr, "%s: %s\n", title, error.what());
        return EXIT_FAILURE;
    }
}

} // namespace detail

} // namespace forms
