#include "DisplayChoice.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>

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

enum class X11Answer : std::uint8_t { refuses, undrawable, answers };

// The format of the screen's default visual, which the window takes.
ScreenFormat screenFormat(const xcb_setup_t* setup, int screenNumber)
{
    ScreenFormat format;
    auto screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return format;
    const xcb_screen_t* screen = screens.data;
    format.depth = screen->root_depth;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen->root_visual) {
                format.redMask = visuals.data->red_mask;
                format.blueMask = visuals.data->blue_mask;
            }
        }
    }
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0; xcb_format_next(&formats))
        if (formats.data->depth == format.depth)
            format.bitsPerPixel = formats.data->bits_per_pixel;
    // Qt reads the masks in the host's byte order.
    const bool hostBigEndian = std::endian::native == std::endian::big;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST) != hostBigEndian) {
        format.redMask = __builtin_bswap32(format.redMask);
        format.blueMask = __builtin_bswap32(format.blueMask);
    }
    return format;
}

X11Answer askX11(const std::string& display, ScreenFormat& format)
{
    // libxcb writes a server's reason for refusing to the error output
    // itself; the refusal is said once, in the program's own line.
    const int errors = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (errors >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    const bool answers = xcb_connection_has_error(connection) == 0;
    if (answers)
        format = screenFormat(xcb_get_setup(connection), screenNumber);
    xcb_disconnect(connection);
    if (errors >= 0 && null >= 0)
        dup2(errors, STDERR_FILENO);
    for (const int fd : {errors, null})
        if (fd >= 0)
            close(fd);
    if (!answers)
        return X11Answer::refuses;
    return qtDraws(format) ? X11Answer::answers : X11Answer::undrawable;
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

bool qtDraws(const ScreenFormat& format)
{
    struct Drawn {
        int depth;
        int bitsPerPixel;
        std::uint32_t red;
        std::uint32_t blue;
    };
    static constexpr Drawn drawn[] = {
        {32, 32, 0xff0000, 0xff}, {32, 32, 0x3ff00000, 0x3ff}, {30, 32, 0x3ff00000, 0x3ff},
        {24, 32, 0xff0000, 0xff}, {16, 16, 0xf800, 0x1f},      {15, 16, 0x7c00, 0x1f},
    };
    return std::any_of(std::begin(drawn), std::end(drawn), [&](const Drawn& d) {
        return d.depth == format.depth && d.bitsPerPixel == format.bitsPerPixel &&
               ((format.redMask == d.red && format.blueMask == d.blue) ||
                (format.redMask == d.blue && format.blueMask == d.red));
    });
}

std::string undrawable(const DisplayChoice& choice, const ScreenFormat& format)
{
    return needsDisplay + "l'affichage " + choice.address + " (" + choice.variable + ") a des couleurs sur " +
           std::to_string(format.depth) + " bits, que la fenêtre ne sait pas dessiner (il lui faut 16 ou 24 bits).";
}

std::string displayProblem(const DisplayChoice& choice)
{
    if (choice.server != DisplayServer::x11)
        return displayAnswers(choice) ? std::string() : refusal(choice);
    ScreenFormat format;
    switch (askX11(choice.address, format)) {
    case X11Answer::refuses: return refusal(choice);
    case X11Answer::undrawable: return undrawable(choice, format);
    case X11Answer::answers: break;
    }
    return {};
}

bool displayAnswers(const DisplayChoice& choice)
{
    switch (choice.server) {
    case DisplayServer::none:
        return true;
    case DisplayServer::x11: {
        ScreenFormat format;
        return askX11(choice.address, format) != X11Answer::refuses;
    }
    case DisplayServer::wayland:
        return waylandAnswers(choice.address);
    }
    return true;
}

}  // namespace platform
