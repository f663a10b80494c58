// From Qt 6.6.1 on, Qt's AT-SPI bridge places objects rightly in every kind
// of coordinates, but still in device-independent pixels: its answers are
// taken where they are the screen's pixels too, at scale 1.
#include "QtPlaces.h"

#include <QScreen>

namespace accessibility {

bool qtPlacesRight(const QScreen* screen)
{
    return screen && screen->devicePixelRatio() == 1.0;
}

}  // namespace accessibility
