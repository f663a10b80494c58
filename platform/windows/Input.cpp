// On Windows an input method answers through the window's own message
// queue, in order with the clicks: nothing to add.
#include "Input.h"

namespace platform {

void prepareInputMethod() {}

void keepInputInOrder(QApplication&) {}

}  // namespace platform
