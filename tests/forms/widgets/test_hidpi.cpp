// The four windows under the desktop's scale factor, which the test is run
// with (QT_SCALE_FACTOR, 1 and 2): every window, control and dialog is that
// many times as large in device pixels, and every text is drawn anew at that
// size, not a smaller picture enlarged. A text counts as drawn at the size
// when its ink is `scale` times as high and wide as when drawn at scale 1,
// and as drawn anew when its edges stay sharp (as sharp as at scale 1, no
// blur) and do not run along the blocks of `scale` x `scale` device pixels
// that an enlarged picture is made of.

#include "tests/support/controls.h"
#include "tests/support/programs.h"

#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double expectedScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

// Twips to pixels at 96 dpi, 15 twips a pixel, rounded to the nearest.
int pixelsOf(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

QSize scaled(QSize size, double scale)
{
    return {static_cast<int>(std::lround(size.width() * scale)), static_cast<int>(std::lround(size.height() * scale))};
}

int luminance(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// The ink of a picture of text: pixels that stand out from the background,
// the most frequent brightness (in steps of 16: a button's face is a gradient).
struct Ink {
    QRect box;               // bounding box of the ink
    int sharpEdges = 0;      // neighbouring pixels, across or down, that differ by more than half the contrast
    double unevenBlocks = 0; // of the n x n blocks that hold ink, those not of one colour
};

Ink inkOf(const QImage& picture, int block)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::array<int, 16> steps{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++steps[luminance(image.pixel(x, y)) / 16];
    const int paper = int(std::max_element(steps.begin(), steps.end()) - steps.begin()) * 16 + 8;
    int contrast = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            contrast = std::max(contrast, std::abs(luminance(image.pixel(x, y)) - paper));

    Ink ink;
    const auto isInk = [&](int x, int y) { return std::abs(luminance(image.pixel(x, y)) - paper) > 40; };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(x, y))
                ink.box |= QRect(x, y, 1, 1);
            const int here = luminance(image.pixel(x, y));
            if (x + 1 < image.width() && 2 * std::abs(luminance(image.pixel(x + 1, y)) - here) > contrast)
                ++ink.sharpEdges;
            if (y + 1 < image.height() && 2 * std::abs(luminance(image.pixel(x, y + 1)) - here) > contrast)
                ++ink.sharpEdges;
        }
    int inked = 0;
    int uneven = 0;
    for (int by = 0; by + block <= image.height(); by += block)
        for (int bx = 0; bx + block <= image.width(); bx += block) {
            bool anyInk = false;
            bool even = true;
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x) {
                    anyInk = anyInk || isInk(x, y);
                    even = even && image.pixel(x, y) == image.pixel(bx, by);
                }
            inked += anyInk;
            uneven += anyInk && !even;
        }
    ink.unevenBlocks = inked ? double(uneven) / inked : 0;
    return ink;
}

// Checks the text that `widget` shows inside `area` (its own coordinates):
// drawn on the screen at the scale, against the same drawn at scale 1.
void checkText(QWidget* widget, QRect area, double scale, const QString& what)
{
    const QImage screen = widget->grab(area).toImage();
    QCOMPARE(screen.size(), scaled(area.size(), scale));

    QImage single(area.size(), QImage::Format_RGB32);
    single.setDevicePixelRatio(1);
    single.fill(Qt::white);
    widget->render(&single, QPoint(), QRegion(area));

    const int block = static_cast<int>(std::lround(scale));
    const Ink big = inkOf(screen, block);
    const Ink small = inkOf(single, 1);
    QVERIFY2(!small.box.isEmpty(), qPrintable(what + ": no text drawn"));
    const QString seen = QStringLiteral("%1: ink %2x%3 at scale 1, %4x%5 on the screen; sharp edges %6 and %7; "
                                        "uneven blocks %8")
                             .arg(what)
                             .arg(small.box.width())
                             .arg(small.box.height())
                             .arg(big.box.width())
                             .arg(big.box.height())
                             .arg(small.sharpEdges)
                             .arg(big.sharpEdges)
                             .arg(big.unevenBlocks, 0, 'f', 2);
    // Glyph outlines are fitted to whole pixels at each size: a pixel or two
    // either way, a little more across a long line.
    QVERIFY2(std::abs(big.box.height() - scale * small.box.height()) <= scale + 1, qPrintable(seen));
    QVERIFY2(std::abs(big.box.width() - scale * small.box.width())
                 <= std::max(2 * scale, 0.06 * scale * small.box.width()),
             qPrintable(seen));
    if (block > 1) {
        // Edges as long as the text is large, and as sharp: an enlarged
        // picture blurs them, or keeps them only along its blocks.
        QVERIFY2(big.sharpEdges >= 0.6 * scale * small.sharpEdges, qPrintable(seen));
        QVERIFY2(big.unevenBlocks >= 0.25, qPrintable(seen));
    }
}

// Every widget shows itself at the scale: its picture is its size that many times over.
void checkSize(QWidget* widget, QSize pixels, double scale, const QString& what)
{
    QCOMPARE(widget->devicePixelRatioF(), scale);
    QVERIFY2(widget->size() == pixels,
             qPrintable(QStringLiteral("%1: %2x%3").arg(what).arg(widget->width()).arg(widget->height())));
    QCOMPARE(widget->grab().size(), scaled(pixels, scale));
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::verifyNothingLeft(); }
    void initTestCase()
    {
        forms::prepareApplication("Tolvek");
        qInfo("scale factor %g", expectedScale());
    }

    void windows_data() { programs::rows(); }
    void windows()
    {
        QFETCH(QString, program);
        const double scale = expectedScale();
        const programs::Program& p = programs::find(program);
        int dialogs = 0;
        auto form = programs::afterMainAction(p, [&](QWidget* dialog) {
            ++dialogs;
            QCOMPARE(dialog->devicePixelRatioF(), scale);
            QCOMPARE(dialog->grab().size(), scaled(dialog->size(), scale));
            // The prompt of an input box, the text of a message box.
            QLabel* text = qobject_cast<QMessageBox*>(dialog) ? dialog->findChild<QLabel*>("qt_msgbox_label")
                                                              : dialog->findChild<QLabel*>();
            QVERIFY(text);
            checkText(text, text->rect(), scale, dialog->windowTitle());
        });
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(dialogs, p.atStart.size() + p.onPress.size());

        QWidget* window = forms::inspect::window(*form);
        const forms::FormDescription& d = *p.description;
        checkSize(window, {pixelsOf(d.clientWidth), pixelsOf(d.clientHeight)}, scale, d.name);
        int printBottom = window->height();
        for (const forms::ControlDescription& c : d.controls) {
            QWidget* w = window->findChild<QWidget*>(c.name);
            QVERIFY(w);
            QCOMPARE(w->pos(), QPoint(pixelsOf(c.left), pixelsOf(c.top)));
            checkSize(w, {pixelsOf(c.width), pixelsOf(c.height)}, scale, c.name);
            printBottom = std::min(printBottom, w->y());
            // The text inside a control's frame.
            if (auto* list = qobject_cast<QListView*>(w))
                checkText(list->viewport(), list->viewport()->rect(), scale, c.name);
            else if (qobject_cast<QLabel*>(w))
                checkText(w, w->rect(), scale, c.name);
            else
                checkText(w, w->rect().adjusted(3, 3, -3, -3), scale, c.name);
        }
        // What Print drew on the window, above its controls.
        const std::vector<QString>& printed = forms::inspect::printedLines(*form);
        if (printed.size() > 1 || !printed.front().isEmpty())
            checkText(window, QRect(0, 0, window->width(), printBottom), scale, d.name + " (printed)");
    }
};

QTEST_MAIN(TestHighDpi)
#include "test_hidpi.moc"
