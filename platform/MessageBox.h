// The program's two boxes: the simple message box of the exercise and the
// default error box. Both are modal, centred on the screen frame included,
// wide enough for their caption, and bear the application's title.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// The window the boxes belong to: they open over it where the window system
// places windows itself (Wayland), and take its frame for theirs until their
// own is known. None until a window is given; a window that goes is forgotten.
void setBoxOwner(QWidget* window);

// Shows text in the simple message box (no icon, one "OK" that both Enter
// and Esc press) and returns once it is closed.
void showMessage(const QString& text);

// Tests put a recorder here in place of the box; an empty one puts the box back.
using MessageShower = std::function<void(const QString& text)>;
void setMessageShower(MessageShower shower);

// The box of the default error reporting: as above with the error icon.
void showErrorBox(const QString& text);

}  // namespace platform
