// What assistive technology (a screen reader, a magnifier) is told of the
// window beyond Qt's defaults: that the main window is a window; that the
// signs of the expression, which the pupil clicks to choose the first
// operation, are buttons named by their operation in words; that the edit
// boxes answer for their text through LineEditAccessible; and that the
// signs and the window's buttons are pressed through PressAccessible, which
// a hidden control or an open box stops as it stops a click. What appears
// without taking the focus is told by the window's Announcer.
#pragma once

struct QMetaObject;

namespace accessibility {

// Lets Qt's accessibility layer ask here for the interfaces of the main
// window (of class `window`), its signs (labels of class `signs`, with a
// clicked() signal), its edit boxes and push buttons, and the announcers,
// and puts the program's own handling of the news Qt sends in front of the
// update handler installed now (a test's recorder), or of the platform's
// when there is none. Call it before the window's controls exist, so that
// none of them gets Qt's own interface first. Installs a function pointer
// or two; an interface is made only when Qt asks for one.
void install(const QMetaObject& window, const QMetaObject& signs);

}  // namespace accessibility
