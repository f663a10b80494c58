#include "SmallSigns.h"

namespace platform {

// Windows smooths a dot of one pixel into light grey (199 of 255 with Comic
// Neue, 154 with the system's fallback font): unsmoothed, each dot is black.
QFont smallSignFont(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace platform
