// What assistive technology (a screen reader, through AT-SPI) is told beyond
// Qt's defaults: that the main window is a window; that each of the two
// signs of the expression, which the pupil clicks to choose the first
// operation, is a button named by its operation in words; that the edit
// boxes answer for their text through LineEditAccessible; and that the signs
// and the window's buttons are pressed through PressAccessible, which a
// hidden control or an open box stops as it stops a click.
#pragma once

#include <QString>

class QLabel;

namespace jeu {

// Lets Qt's accessibility layer ask here for the interfaces of the signs
// (every ClickLabel), the edit boxes, the window's buttons and the window.
// Installs one function pointer; an interface is made only when Qt asks for one.
void installAccessibility();

// Tells a listening assistive tool that the signs came into view with their
// first texts; does nothing when none listens.
void signsChanged(QLabel* left, QLabel* right);

}  // namespace jeu
