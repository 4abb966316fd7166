// Tolvek2's list with a screen reader, at a million rows: what the AT-SPI
// bridge does for a reader, done in-process through the same calls (the
// bridge names each interface it hands out by registering it, as
// QAccessible::uniqueId does), with the bridge on so that presses tell it of
// the new rows. Prints, with medians:
// - a press (the click and the event loop turn after it) before any reader
//   asked for a row;
// - GetChildren on the list: its time and the resident set's growth;
// - every row visited by number through the list's table;
// - a press after those visits, and its ratio to the one before.
// Checks nothing. Run it with the bridge on, on an X display with an
// accessibility bus: bench/list_reader.py does (tools/bench runs that).
//
//   bench_list_reader [presses [times]]   default 111112 presses (1,000,008 rows), 21 times

#include "table-list/Tolvek2.h"

#include "bench/measure.h"
#include "bench/window.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench::median;
using bench::residentBytes;

int g_times = 21; // presses and calls timed for each median

// A press with the event loop turn after it, in microseconds: the median of g_times.
double pressMicroseconds(QPushButton* command1)
{
    std::vector<double> us;
    QElapsedTimer timer;
    for (int i = 0; i < g_times; ++i) {
        timer.start();
        command1->click();
        QCoreApplication::processEvents();
        us.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    return median(us);
}

} // namespace

int main(int argc, char** argv)
{
    int presses = 111112;
    if ((argc > 1 && !bench::readCount(argv[1], 1, presses)) || (argc > 2 && !bench::readCount(argv[2], 1, g_times))) {
        std::fprintf(stderr, "usage: bench_list_reader [presses >= 1 [times >= 1]]\n");
        return 2;
    }
    // On the display the driver gives: the bridge needs a real one.
    bench::Application app(argc, argv, Tolvek2::title, bench::Platform::Given);
    bench::Window<Tolvek2> window("bench_list_reader");
    auto* view = window.control<QListView>("List1");
    auto* command1 = window.control<QPushButton>("Command1");
    // The bridge comes on once it has reached the accessibility bus.
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!QAccessible::isActive())
        std::fprintf(stderr, "bench_list_reader: the accessibility bridge is off; presses tell it nothing\n");

    for (int p = 0; p < presses; ++p)
        command1->click();
    QCoreApplication::processEvents();
    const int rows = view->model()->rowCount();
    const double before = pressMicroseconds(command1);
    const double again = pressMicroseconds(command1); // the same, for the spread between runs

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QElapsedTimer timer;
    const long long residentBefore = residentBytes();
    timer.start();
    const int children = list->childCount();
    for (int i = 0; i < children; ++i)
        QAccessible::uniqueId(list->child(i));
    const double getChildren = double(timer.nsecsElapsed()) / 1e6;
    const long long grown = residentBytes() - residentBefore;

    std::vector<double> gets;
    for (int i = 0; i < g_times; ++i) {
        timer.start();
        const int n = list->childCount();
        for (int c = 0; c < n; ++c)
            QAccessible::uniqueId(list->child(c));
        gets.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    QAccessibleTableInterface* table = list->tableInterface();
    const int visitRows = table ? table->rowCount() : 0;
    timer.start();
    for (int r = 0; r < visitRows; ++r) {
        QAccessibleInterface* cell = table->cellAt(r, 0);
        QAccessible::uniqueId(cell);
        cell->text(QAccessible::Name);
    }
    const double visit = double(timer.nsecsElapsed()) / 1e9;
    const long long afterVisit = residentBytes();

    const double after = pressMicroseconds(command1);
    std::printf("rows: %d; the accessibility bridge %s\n", rows, QAccessible::isActive() ? "on" : "off");
    std::printf("a press before any row was asked for: median %.1f us (measured again: %.1f us)\n", before, again);
    std::printf("GetChildren: %d children, first call %.2f ms, resident set +%.1f MiB; "
                "again: median %.3f ms\n",
                children, getChildren, double(grown) / 1048576.0, median(gets));
    std::printf("every row visited through the table: %d rows in %.2f s, resident set +%.1f MiB since "
                "before GetChildren\n",
                visitRows, visit, double(afterVisit - residentBefore) / 1048576.0);
    std::printf("a press after the visits: median %.1f us (after / before: %.2f)\n", after, after / before);
    return 0;
}
