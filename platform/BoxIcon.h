#pragma once

class QMessageBox;

namespace platform {

// Gives the box its standard icon, as the style draws it, where the one
// Qt chose cannot be drawn (BoxIcon.cpp).
void keepIconDrawn(QMessageBox& box);

}  // namespace platform
