// How the news that a control's name or description changed reaches the
// platform's bridge: the build takes the one file written for the Qt and the
// system it is built with (AtspiWithText.cpp where Qt's AT-SPI bridge sends
// that news without the new text, ByQt.cpp elsewhere).
#pragma once

class QAccessibleEvent;

namespace accessibility {

// Sends the news in place of Qt's bridge where that bridge sends it wrong;
// whether it did, and Qt's bridge is not to send it too.
bool sentNameNews(QAccessibleEvent* event);

}  // namespace accessibility
