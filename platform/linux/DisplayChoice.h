// Where the window is shown: the Qt platform the program starts on, chosen
// from the environment, and whether its display server answers at all.
// Without a display Qt aborts; the program says plainly what is missing.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The variables that decide it. An unset variable is empty: an empty one
// names no display, for Qt as for the display libraries.
struct DisplayEnvironment {
    std::string qtPlatform;      // QT_QPA_PLATFORM: the person's own choice
    std::string x11Display;      // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
};

// The variables of this process.
DisplayEnvironment currentDisplayEnvironment();

enum class DisplayServer : std::uint8_t { none, x11, wayland };

struct DisplayChoice {
    // The platform to start Qt on; empty leaves the person's choice.
    std::string platform;
    // The server that must accept a connection first (none: not checked),
    // with its name as the variable gives it, and that variable's name.
    DisplayServer server = DisplayServer::none;
    std::string address;
    std::string variable;
    // Not empty when no window can be shown: the line that says why.
    std::string problem;
};

// Where an X server is reachable (DISPLAY set, as under XWayland on a
// Wayland desktop) the window runs on X11, which honours its designed
// position and the centring of its boxes; Qt would prefer native Wayland.
// With Wayland alone it runs there. A platform the person chose stands.
DisplayChoice chooseDisplay(const DisplayEnvironment& environment);

// The line printed when the chosen server refuses the connection.
std::string refusal(const DisplayChoice& choice);

// Whether the chosen server accepts a connection (true when none is to be checked).
bool displayAnswers(const DisplayChoice& choice);

// The colours of an X screen: its depth, the bits a pixel takes in memory,
// and where red and blue lie in a pixel (as the server's byte order puts them).
struct ScreenFormat {
    int depth = 0;
    int bitsPerPixel = 0;
    std::uint32_t redMask = 0;
    std::uint32_t blueMask = 0;
};

// Whether Qt 6.4 draws the window on a screen of that format. It paints into
// an image of the screen's own format and has one for 15, 16, 24 and 30 bits
// of colour (and 32 with alpha), red and blue either way round; at 8 bits it
// draws nothing, whichever the screen's default visual class (the window is black).
bool qtDraws(const ScreenFormat& format);

// The line printed when Qt cannot draw on the chosen X screen.
std::string undrawable(const DisplayChoice& choice, const ScreenFormat& format);

// The line to print when the window cannot be shown on the chosen display
// (it refuses the connection, or Qt cannot draw on its screen); empty when it can.
std::string displayProblem(const DisplayChoice& choice);

}  // namespace platform
