// Tolvek2's list at a million rows, in-process on the offscreen platform: the
// time of the first and the last 1,000 presses of Command1 (each press with
// the event loop turn that follows it: the view catching up and painting),
// the memory a row takes, and scrolling to the end and back. Prints figures
// and checks nothing; build with the release preset for figures that mean
// something.
//
//   bench_list [presses]      default 111112 presses, 1,000,008 rows

#include "table-list/Tolvek2.h"

#include "bench/measure.h"
#include "bench/window.h"
#include "widgets/list/rowmodel.h"
#include "widgets/list/rowview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::residentBytes;

constexpr int kWindow = 1000; // presses timed at each end

struct Summary {
    double median, p90, mean; // microseconds
};

Summary summarize(std::vector<long long> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    long long sum = 0;
    for (long long ns : nanoseconds)
        sum += ns;
    const auto at = [&](double q) { return nanoseconds[std::size_t(q * double(nanoseconds.size() - 1))] / 1e3; };
    return {at(0.5), at(0.9), double(sum) / double(nanoseconds.size()) / 1e3};
}

// Runs the event loop until nothing is left to do: pending layouts, paints.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double timedMs(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

void key(QWidget* target, Qt::Key k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

// Type-ahead: a key typed in the list moves to the next row that begins
// with what was typed. The median time of each kind of key, each typed alone
// (the typed text starts again for every key), with the event loop turn
// that paints the result.
struct TypeAhead {
    double letter, digit, blank; // milliseconds
};

TypeAhead typeAhead(QListView* view)
{
    constexpr int kTimes = 21;
    const auto typed = [view](Qt::Key k, const QString& text) {
        std::vector<double> ms;
        for (int i = 0; i < kTimes; ++i) {
            // More than the keyboard input interval apart, as keys typed
            // one at a time are: each search starts afresh.
            QApplication::setKeyboardInputInterval(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ms.push_back(timedMs([&] {
                QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
                QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
                QCoreApplication::sendEvent(view, &press);
                QCoreApplication::sendEvent(view, &release);
            }));
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    // No row starts with a letter or a digit: every row starts with a blank.
    return {typed(Qt::Key_A, QStringLiteral("a")), typed(Qt::Key_5, QStringLiteral("5")),
            typed(Qt::Key_Space, QStringLiteral(" "))};
}

} // namespace

int main(int argc, char** argv)
{
    int presses = 111112;
    if (argc > 1 && !bench::readCount(argv[1], 2 * kWindow, presses)) {
        std::fprintf(stderr, "usage: bench_list [presses >= %d]\n", 2 * kWindow);
        return 2;
    }
    bench::Application app(argc, argv, Tolvek2::title);
    bench::Window<Tolvek2> window("bench_list");
    Tolvek2& form = window.form;
    auto* view = window.control<QListView>("List1");
    auto* command1 = window.control<QPushButton>("Command1");
    auto* rows = dynamic_cast<forms::detail::RowModel*>(view->model());
    if (!rows) {
        std::fprintf(stderr, "bench_list: List1 does not hold the runtime's rows\n");
        return 1;
    }
    settle();
    const long long residentBefore = residentBytes();

    // For each timed press: the click itself (the handler and its nine
    // AddItems, the button painted down and up), then the event loop turn
    // after it (the view catching up and painting).
    std::vector<long long> clickFirst, clickLast, turnFirst, turnLast;
    TypeAhead typedFirst{};
    int rowsFirst = 0;
    QElapsedTimer total;
    total.start();
    QElapsedTimer timer;
    for (int p = 0; p < presses; ++p) {
        timer.start();
        command1->click();
        const long long click = timer.nsecsElapsed();
        QCoreApplication::processEvents();
        const long long turn = timer.nsecsElapsed() - click;
        if (p < kWindow) {
            clickFirst.push_back(click);
            turnFirst.push_back(turn);
            if (p == kWindow - 1) {
                QCoreApplication::processEvents();
                rowsFirst = forms::inspect::rowCount(form.List1);
                typedFirst = typeAhead(view);
            }
        } else if (p >= presses - kWindow) {
            clickLast.push_back(click);
            turnLast.push_back(turn);
        }
    }
    const double totalSeconds = double(total.nsecsElapsed()) / 1e9;
    settle();
    const int count = forms::inspect::rowCount(form.List1);

    std::printf("rows: %d after %d presses (%.1f s in all)\n", count, presses, totalSeconds);
    const auto report = [](const char* what, const std::vector<long long>& first, const std::vector<long long>& last) {
        const Summary a = summarize(first), b = summarize(last);
        std::printf("%s, first %d: median %.1f us, p90 %.1f us, mean %.1f us\n", what, kWindow, a.median, a.p90,
                    a.mean);
        std::printf("%s, last  %d: median %.1f us, p90 %.1f us, mean %.1f us (last / first, median: %.2f)\n", what,
                    kWindow, b.median, b.p90, b.mean, b.median / a.median);
    };
    report("click (handler, 9 rows)", clickFirst, clickLast);
    report("event loop turn after it", turnFirst, turnLast);
    // Each step is timed with the event loop turn that paints its result.
    QScrollBar* bar = view->verticalScrollBar();
    const double toEnd = timedMs([bar] { bar->setValue(bar->maximum()); });
    const double toTop = timedMs([bar] { bar->setValue(0); });
    std::printf("scroll bar to the end: %.2f ms, back to the top: %.2f ms\n", toEnd, toTop);
    view->setFocus();
    const double endKey = timedMs([view] { key(view, Qt::Key_End); });
    const double homeKey = timedMs([view] { key(view, Qt::Key_Home); });
    std::printf("End key: %.2f ms, Home key: %.2f ms\n", endKey, homeKey);
    const double press = timedMs([command1] { command1->click(); });
    std::printf("a press at the end, the list shown from the top: %.1f us\n", press * 1e3);

    const TypeAhead typedLast = typeAhead(view);
    std::printf("type-ahead at %d rows: a letter %.3f ms, a digit %.3f ms, a blank %.3f ms\n", rowsFirst,
                typedFirst.letter, typedFirst.digit, typedFirst.blank);
    std::printf("type-ahead at %d rows: a letter %.3f ms, a digit %.3f ms, a blank %.3f ms "
                "(last / first: %.2f, %.2f, %.2f)\n",
                count, typedLast.letter, typedLast.digit, typedLast.blank, typedLast.letter / typedFirst.letter,
                typedLast.digit / typedFirst.digit, typedLast.blank / typedFirst.blank);

    // After the scrolling: the view has shown the last rows and the first.
    const long long residentAfter = residentBytes();
    std::printf("memory per row: %.1f bytes held by the rows, %.1f bytes of resident set growth\n",
                double(rows->bytesHeld()) / count, double(residentAfter - residentBefore) / count);
    return 0;
}
