#include "Placement.h"

#include <algorithm>

namespace platform {

QRect placedOnScreen(const QRect& designed, const QRect& available)
{
    QRect placed(designed.topLeft(), designed.size().boundedTo(available.size()));
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - placed.height() + 1));
    return placed;
}

}  // namespace platform
