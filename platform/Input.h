// Typed keys, and what the input method makes of them, reach the box they
// were typed in, in the order they were typed, before a click that came
// after them is handled: the pupil's answer is judged as written, even when
// the program or the input method answers late.
#pragma once

class QApplication;

namespace platform {

// Chooses how the input method answers; call it before the application object exists.
void prepareInputMethod();

// Keeps the keys ahead of the clicks that follow them; call it once the application object exists.
void keepInputInOrder(QApplication& application);

}  // namespace platform
