// Keys and clicks as a keyboard and a mouse make them, for the tests that run
// on a real X server (QT_QPA_PLATFORM=xcb): xdotool's, through the server's
// test extension, which the server queues, orders and repeats as its own, and
// which reach the program's input method as a pupil's keys do.
#pragma once

#include <QString>

class QWidget;

// The xdotool command that clicks the middle of widget, as a press and a
// release apart.
QString xdotoolClick(const QWidget* widget);

// What the program does while a script runs: it goes on reading its events,
// or it is busy and reads none until the script has ended, as on a loaded
// machine, so that all the script's events reach it in one run.
enum class WhileItRuns { reading, busy };

// Runs a shell script (xdotool and kill, mostly); fails the test, with the
// script's error output, when the script fails or does not end within a minute.
void runScript(const QString& script, WhileItRuns program);
