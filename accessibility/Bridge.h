// What the platform's accessibility bridge needs beyond what Qt does: the
// build takes the one file written for the bridge it has (AT-SPI on Linux,
// UI Automation on Windows).
#pragma once

class QAccessibleEvent;

namespace accessibility {

// Installs what the bridge needs; safe to call more than once.
void installBridge();

// Whether the news should reach the bridge now.
bool bridgeTakes(const QAccessibleEvent* event);

// Hands on, through handOn, the news the bridge needs after the news event
// that it has just been given.
void bridgeFollows(QAccessibleEvent* event, void (*handOn)(QAccessibleEvent*));

}  // namespace accessibility
