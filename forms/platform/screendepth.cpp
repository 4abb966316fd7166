// The screen's depth, checked alike on every system (platform.h).

#include "platform/platform.h"

namespace forms::detail::platform {

namespace {

// Qt's raster painting has no image format for a screen of fewer than 15
// bits a pixel (an X server at 8 bits): the first widget it paints crashes.
constexpr int kLeastDepth = 15;

} // namespace

QString unpaintableScreen(int depth)
{
    if (depth >= kLeastDepth)
        return {};
    return QStringLiteral("умқи ранги экран %1 бит аст (ақаллан %2 бит лозим), барнома оғоз намешавад.")
        .arg(depth)
        .arg(kLeastDepth);
}

} // namespace forms::detail::platform
