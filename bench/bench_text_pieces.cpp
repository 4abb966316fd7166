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

#include "inspect/inspect.h"

#include "bench/measure.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int offsets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QApplication app(argc, argv);
    forms::prepareApplication(Tolvek4::title);

    Tolvek4 form;
    forms::inspect::show(form);
    auto* text1 = forms::inspect::window(form)->findChild<QLineEdit*>("Text1");
    if (!text1) {
        std::fprintf(stderr, "bench_text_pieces: Tolvek4 has no Text1\n");
        return 1;
    }
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(text1)->textInterface();
    QString numbers;
    while (numbers.size() < text1->maxLength())
        numbers += QStringLiteral("x1= 1.5;   ");
    text1->setText(numbers.left(text1->maxLength()));
    measure("Text1, numbers", text, offsets);
    text1->setText(QString(text1->maxLength(), u' '));
    measure("Text1, blanks only", text, offsets);

    Tolvek1 table;
    forms::inspect::show(table);
    QWidget* window = forms::inspect::window(table);
    auto* command1 = window->findChild<QAbstractButton*>("Command1");
    if (!command1) {
        std::fprintf(stderr, "bench_text_pieces: Tolvek1 has no Command1\n");
        return 1;
    }
    command1->click();
    measure("Tolvek1's printed text, a press", QAccessible::queryAccessibleInterface(window)->textInterface(), offsets);
    return 0;
}
