// The calculator's signs are drawn in the window's 13-pixel font, where ":"
// is two dots of about a pixel each, which a system's font smoothing can
// leave as a faint grey smudge.
#pragma once

#include <QFont>

namespace platform {

// `font` as the calculator's sign buttons draw it: each dot dark.
QFont smallSignFont(QFont font);

}  // namespace platform
