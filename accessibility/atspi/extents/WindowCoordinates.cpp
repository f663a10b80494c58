// Qt's AT-SPI bridge before Qt 6.6.1 (AtSpiAdaptor::componentInterface and
// the text interface's extents; seen in Qt 6.4.2; QTBUG-106527, fixed in
// 6.6.1) answers in window and parent coordinates with the left and top
// edges moved and the right and bottom kept, so that the width and height
// come out as the right and bottom edges on the screen: none of its answers
// about places is taken, at any scale.
#include "QtPlaces.h"

namespace accessibility {

bool qtPlacesRight(const QScreen*)
{
    return false;
}

}  // namespace accessibility
