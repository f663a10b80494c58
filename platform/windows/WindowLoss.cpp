#include "WindowLoss.h"

namespace platform {

// Windows lets no other program destroy a window: only its own thread can.
void whenDestroyedOutside(QWidget&, std::function<void()>) {}

void forgetWindow(QWidget&) {}

}  // namespace platform
