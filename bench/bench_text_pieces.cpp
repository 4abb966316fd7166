// What a screen reader's questions about a text cost at the longest texts a
// window holds, in-process on the offscreen platform: Tolvek4's Text1 filled
// to its maximum (32,767 characters) with numbers, with blanks only, and
// Tolvek1's printed text after a press; for each kind of piece (character,
// word, sentence, line) the slowest answer of the piece before, at and after
// offsets across the text, and the resident set before and after them all.
// Prints figures and checks nothing; build with the release preset for
// figures that mean something.
//
//   bench_text_pieces [offsets]      default 200 offsets a text

#include "quadratic/Tolvek4.h"
#include "table-print/Tolvek1.h"

#include "bench/measure.h"
#include "bench/window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>

namespace {

void measure(const char* name, QAccessibleTextInterface* text, int offsets)
{
    const int n = text->characterCount();
    const long long before = bench::residentBytes();
    std::printf("%-34s %6d characters:", name, n);
    for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                            QAccessible::LineBoundary}) {
        double slowest = 0;
        for (int i = 0; i <= offsets; ++i) {
            const int offset = i == offsets ? -1 : int(qint64(n) * i / offsets);
            int start = 0;
            int end = 0;
            QElapsedTimer timer;
            timer.start();
            text->textBeforeOffset(offset, type, &start, &end);
            slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
            timer.start();
            text->textAtOffset(offset, type, &start, &end);
            slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
            timer.start();
            text->textAfterOffset(offset, type, &start, &end);
            slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        }
        static const char* const names[] = {"character", "word", "sentence", "paragraph", "line"};
        std::printf("  %s %.3f ms", names[type], slowest);
    }
    std::printf("  (slowest answer); resident set %+.1f MiB\n",
                double(bench::residentBytes() - before) / (1024.0 * 1024.0));
}

} // namespace

int main(int argc, char** argv)
{
    int offsets = 200;
    if (argc > 1 && !bench::readCount(argv[1], 1, offsets)) {
        std::fprintf(stderr, "usage: bench_text_pieces [offsets >= 1]\n");
        return 2;
    }
    bench::Application app(argc, argv, Tolvek4::title);

    const bench::Window<Tolvek4> solver("bench_text_pieces");
    auto* text1 = solver.control<QLineEdit>("Text1");
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(text1)->textInterface();
    QString numbers;
    while (numbers.size() < text1->maxLength())
        numbers += QStringLiteral("x1= 1.5;   ");
    text1->setText(numbers.left(text1->maxLength()));
    measure("Text1, numbers", text, offsets);
    text1->setText(QString(text1->maxLength(), u' '));
    measure("Text1, blanks only", text, offsets);

    const bench::Window<Tolvek1> table("bench_text_pieces");
    table.control<QAbstractButton>("Command1")->click();
    measure("Tolvek1's printed text, a press", QAccessible::queryAccessibleInterface(table.widget())->textInterface(),
            offsets);
    return 0;
}
