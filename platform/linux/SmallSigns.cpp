#include "SmallSigns.h"

namespace platform {

// FreeType's hinting puts each dot on whole pixels, dark as the rest.
QFont smallSignFont(QFont font)
{
    return font;
}

}  // namespace platform
