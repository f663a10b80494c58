// How the run hears of what happens: the window's signals, connected to the
// checks of each handler, and the process's crash signals, which name the
// event that caused them.
#pragma once

#include <cstdint>

namespace jeu {
class TForm1;
}

namespace monkey {

class Checks;

// Each handler's effect is checked as it ends: these connections are made
// after the window's own, so they run after its handlers.
void watchHandlers(jeu::TForm1& form, Checks& checks);

// Takes the boxes' texts into the checks just before any event reaches a
// control that may click with it (a press or release of a key or a mouse
// button, a call queued by an assistive tool's press, a timer of the
// button's own): what the handler then judges. Lives as long as the window.
void watchControls(jeu::TForm1& form, Checks& checks);

// A crash prints the seed and the event being sent. Installed only where
// nobody handles the signal yet: a sanitizer's own report comes first.
void nameTheEventOnCrash(std::uint64_t seed);
// The event now being sent; -1 once the run is over.
void crashAt(long event);

}  // namespace monkey
