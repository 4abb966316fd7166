// A long paste into Tolvek4's Text1, in-process on the offscreen platform:
// the time from Ctrl+V to the field drawn, and of one more repaint of the
// filled field (what each blink of its cursor costs), medians of a few
// pastes. Qt lays out a field's whole line on every change and repaint; text
// with many right-to-left runs costs the most. Against the same length of
// plain digits, measured in the same run, and against the field without its
// limit (setMaxLength(INT_MAX)), as it was once made. Prints figures and
// checks nothing; build with the release preset for figures that mean
// something.
//
//   bench_paste [pastes]      default 5 pastes of each

#include "quadratic/Tolvek4.h"

#include "bench/measure.h"
#include "bench/window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using bench::median;

struct Times {
    double paste, repaint; // milliseconds, medians
    int held;              // what the field held after the paste
};

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

Times measure(QLineEdit* field, const QString& text, int pastes)
{
    std::vector<double> paste, repaint;
    int held = 0;
    QGuiApplication::clipboard()->setText(text);
    for (int i = 0; i < pastes; ++i) {
        field->clear();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        field->repaint();
        paste.push_back(elapsedMs(timer));
        timer.restart();
        field->repaint();
        repaint.push_back(elapsedMs(timer));
        held = int(field->text().size());
    }
    return {median(paste), median(repaint), held};
}

} // namespace

int main(int argc, char** argv)
{
    const int pastes = argc > 1 ? std::atoi(argv[1]) : 5;
    if (pastes < 1) {
        std::fprintf(stderr, "usage: bench_paste [pastes >= 1]\n");
        return 2;
    }
    bench::Application app(argc, argv, Tolvek4::title);
    const bench::Window<Tolvek4> window("bench_paste");
    auto* field = window.control<QLineEdit>("Text1");
    field->setFocus();

    const QString rtl = QStringLiteral("\u200f1").repeated(180000); // 700 KB in UTF-8
    const QString digits(field->maxLength(), u'7');
    const Times plain = measure(field, digits, pastes);
    const Times marked = measure(field, rtl, pastes);
    field->setMaxLength(INT_MAX);
    const Times unlimited = measure(field, rtl, pastes);

    const auto row = [&](const char* what, const Times& t) {
        std::printf("%-52s %7d units  paste %8.1f ms  repaint %8.1f ms  (%.1f× / %.1f× the digits)\n", what, t.held,
                    t.paste, t.repaint, t.paste / plain.paste, t.repaint / plain.repaint);
    };
    std::printf("Text1 of Tolvek4, median of %d pastes each (offscreen):\n", pastes);
    row("digits, as many as the field takes", plain);
    row("700 KB of '\\u200f1', as the field takes it", marked);
    row("700 KB of '\\u200f1', the field without its limit", unlimited);
    return 0;
}
