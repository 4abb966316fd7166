#pragma once
// Ink: the pixels of a picture that differ from its background, where text
// or a line was drawn.

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <utility>
#include <vector>

namespace testing {

struct Ink {
    QImage image;
    QRgb background;

    // Whether any pixel of `area` is ink.
    bool at(const QRect& area) const
    {
        const QRect r = area.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    }
    bool any() const { return at(image.rect()); }
    // The runs of pixel rows with ink, (first, last) from the top.
    std::vector<std::pair<int, int>> bands() const
    {
        std::vector<std::pair<int, int>> runs;
        for (int y = 0; y < image.height(); ++y) {
            if (!at(QRect(0, y, image.width(), 1)))
                continue;
            if (!runs.empty() && runs.back().second == y - 1)
                runs.back().second = y;
            else
                runs.emplace_back(y, y);
        }
        return runs;
    }
    // The leftmost column with ink in the rows of `area`; -1 for none.
    int left(const QRect& area) const
    {
        for (int x = 0; x < image.width(); ++x)
            if (at(QRect(x, area.top(), 1, area.height())))
                return x;
        return -1;
    }
};

inline QRgb background(const QWidget* w)
{
    return w->palette().color(QPalette::Window).rgb();
}

// What the widget draws of itself, on its window background.
inline Ink ownInk(QWidget* w)
{
    QImage image(w->size(), QImage::Format_RGB32);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return {image, background(w)};
}

// What the widget shows in `area` (all of it by default), as grab() paints it.
inline Ink grabbedInk(QWidget* w, const QRect& area = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    return {w->grab(area).toImage().convertToFormat(QImage::Format_RGB32), background(w)};
}

// What the screen shows of the widget's window.
inline Ink screenInk(QWidget* w)
{
    return {w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32), background(w)};
}

} // namespace testing
