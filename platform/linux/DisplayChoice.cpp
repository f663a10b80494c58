#include "DisplayChoice.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
const std::string needsDisplay = "KALMENO a besoin d'un affichage graphique : ";

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

DisplayChoice onX11(const std::string& display)
{
    DisplayChoice choice;
    choice.server = DisplayServer::x11;
    choice.address = display;
    choice.variable = "DISPLAY";
    return choice;
}

DisplayChoice onWayland(const std::string& display)
{
    DisplayChoice choice;
    choice.server = DisplayServer::wayland;
    // The display libraries' own default when the variable is unset.
    choice.address = display.empty() ? "wayland-0" : display;
    choice.variable = "WAYLAND_DISPLAY";
    return choice;
}

bool x11Answers(const std::string& display)
{
    // libxcb writes a server's reason for refusing to the error output
    // itself; the refusal is said once, in the program's own line.
    const int errors = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (errors >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (errors >= 0 && null >= 0)
        dup2(errors, STDERR_FILENO);
    for (const int fd : {errors, null})
        if (fd >= 0)
            close(fd);
    return answers;
}

// A Wayland display is a socket: an absolute path, or a name in the
// session's runtime folder.
bool waylandAnswers(const std::string& display)
{
    std::string path = display;
    if (path.front() != '/') {
        const std::string folder = variable("XDG_RUNTIME_DIR");
        if (folder.empty())
            return false;
        path = folder + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}
}  // namespace

DisplayEnvironment currentDisplayEnvironment()
{
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY")};
}

DisplayChoice chooseDisplay(const DisplayEnvironment& environment)
{
    if (!environment.qtPlatform.empty()) {
        DisplayChoice choice;
        if (environment.qtPlatform == "xcb") {
            choice = onX11(environment.x11Display);
            if (environment.x11Display.empty())
                choice.problem = needsDisplay + "DISPLAY n'est pas défini (QT_QPA_PLATFORM=xcb).";
        } else if (environment.qtPlatform == "wayland") {
            choice = onWayland(environment.waylandDisplay);
        }
        return choice;
    }
    DisplayChoice choice;
    if (!environment.x11Display.empty()) {
        choice = onX11(environment.x11Display);
        choice.platform = "xcb";
    } else if (!environment.waylandDisplay.empty()) {
        choice = onWayland(environment.waylandDisplay);
        choice.platform = "wayland";
    } else {
        choice.problem = needsDisplay + "ni DISPLAY ni WAYLAND_DISPLAY n'est défini.";
    }
    return choice;
}

std::string refusal(const DisplayChoice& choice)
{
    return needsDisplay + "l'affichage " + choice.address + " (" + choice.variable + ") refuse la connexion.";
}

bool displayAnswers(const DisplayChoice& choice)
{
    switch (choice.server) {
    case DisplayServer::none:
        return true;
    case DisplayServer::x11:
        return x11Answers(choice.address);
    case DisplayServer::wayland:
        return waylandAnswers(choice.address);
    }
    return true;
}

}  // namespace platform
