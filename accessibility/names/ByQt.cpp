// Qt's own bridge sends the news of a name or description with its new text.
#include "names/NameNews.h"

namespace accessibility {

bool sentNameNews(QAccessibleEvent*)
{
    return false;
}

}  // namespace accessibility
