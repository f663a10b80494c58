// The program's one pseudo-random generator, behind the draw functions the
// generator uses. Tests can put a scripted source behind the same functions.
#pragma once

#include <functional>

namespace exercise {

// Gives an integer from lo to hi inclusive.
using DrawSource = std::function<int(int lo, int hi)>;

// Seeds the standard engine from the clock; called once at start-up.
void seed();

// Replaces the standard engine by source; an empty source puts it back.
void setDrawSource(DrawSource source);

int draw(int lo, int hi);
inline int draw2to16() { return draw(2, 16); }
inline int draw2to11() { return draw(2, 11); }
inline int drawKind() { return draw(1, 28); }

}  // namespace exercise
