// The display chosen at start-up from the environment, and the plain line
// that says why no window can be shown.
#include "DisplayChoice.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using platform::DisplayServer;

struct Choice {
    const char* what;
    platform::DisplayEnvironment environment;  // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY
    const char* platform;
    DisplayServer server;
    const char* address;
    const char* problem;
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.what; }

class ChooseDisplay : public ::testing::TestWithParam<Choice> {};

TEST_P(ChooseDisplay, FollowsTheEnvironment)
{
    const Choice& c = GetParam();
    const platform::DisplayChoice choice = platform::chooseDisplay(c.environment);
    EXPECT_EQ(choice.platform, c.platform);
    EXPECT_EQ(choice.server, c.server);
    EXPECT_EQ(choice.address, c.address);
    EXPECT_EQ(choice.problem, c.problem);
}

constexpr const char* noDisplay =
    "KALMENO a besoin d'un affichage graphique : ni DISPLAY ni WAYLAND_DISPLAY n'est défini.";

INSTANTIATE_TEST_SUITE_P(Table, ChooseDisplay, ::testing::Values(
    Choice{"x11", {"", ":0", ""}, "xcb", DisplayServer::x11, ":0", ""},
    // A Wayland desktop with XWayland: X11 keeps the designed position.
    Choice{"wayland_with_xwayland", {"", ":1", "wayland-0"}, "xcb", DisplayServer::x11, ":1", ""},
    Choice{"remote_x11", {"", "school:10.0", ""}, "xcb", DisplayServer::x11, "school:10.0", ""},
    Choice{"wayland_alone", {"", "", "wayland-1"}, "wayland", DisplayServer::wayland, "wayland-1", ""},
    Choice{"wayland_by_path", {"", "", "/run/user/1000/wayland-0"}, "wayland", DisplayServer::wayland,
           "/run/user/1000/wayland-0", ""},
    Choice{"no_display", {"", "", ""}, "", DisplayServer::none, "", noDisplay},
    // The person's choice stands, and its display is checked where it has one.
    Choice{"chosen_wayland", {"wayland", ":0", "wayland-2"}, "", DisplayServer::wayland, "wayland-2", ""},
    Choice{"chosen_wayland_default_socket", {"wayland", ":0", ""}, "", DisplayServer::wayland, "wayland-0", ""},
    Choice{"chosen_xcb", {"xcb", ":3", "wayland-0"}, "", DisplayServer::x11, ":3", ""},
    Choice{"chosen_xcb_without_display", {"xcb", "", "wayland-0"}, "", DisplayServer::x11, "",
           "KALMENO a besoin d'un affichage graphique : DISPLAY n'est pas défini (QT_QPA_PLATFORM=xcb)."},
    Choice{"chosen_offscreen", {"offscreen", "", ""}, "", DisplayServer::none, "", ""},
    Choice{"chosen_list", {"wayland;xcb", ":0", "wayland-0"}, "", DisplayServer::none, "", ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DisplayRefusal, NamesTheDisplayAndItsVariable)
{
    EXPECT_EQ(platform::refusal(platform::chooseDisplay({"", ":5", ""})),
              "KALMENO a besoin d'un affichage graphique : l'affichage :5 (DISPLAY) refuse la connexion.");
    EXPECT_EQ(platform::refusal(platform::chooseDisplay({"", "", "wayland-7"})),
              "KALMENO a besoin d'un affichage graphique : l'affichage wayland-7 (WAYLAND_DISPLAY) refuse la "
              "connexion.");
}

// The screen formats Qt 6.4 draws on, as X servers have them, and those it does not.
TEST(QtDraws, TheFormatsOfItsImages)
{
    using platform::ScreenFormat;
    for (const ScreenFormat format :
         {ScreenFormat{24, 32, 0xff0000, 0xff}, ScreenFormat{24, 32, 0xff, 0xff0000},
          ScreenFormat{32, 32, 0xff0000, 0xff}, ScreenFormat{30, 32, 0x3ff00000, 0x3ff},
          ScreenFormat{16, 16, 0xf800, 0x1f}, ScreenFormat{16, 16, 0x1f, 0xf800}, ScreenFormat{15, 16, 0x7c00, 0x1f}})
        EXPECT_TRUE(platform::qtDraws(format)) << format.depth << " bits";
    // 8 bits with a colour map or grey levels; 24 bits packed in 3 bytes; 16 bits laid out otherwise.
    for (const ScreenFormat format :
         {ScreenFormat{8, 8, 0, 0}, ScreenFormat{8, 8, 0xe0, 0x03}, ScreenFormat{24, 24, 0xff0000, 0xff},
          ScreenFormat{16, 16, 0x7c00, 0x1f}, ScreenFormat{1, 1, 0, 0}})
        EXPECT_FALSE(platform::qtDraws(format)) << format.depth << " bits in " << format.bitsPerPixel;
}

TEST(DisplayRefusal, NamesTheDepthQtCannotDraw)
{
    EXPECT_EQ(platform::undrawable(platform::chooseDisplay({"", ":5", ""}), {8, 8, 0, 0}),
              "KALMENO a besoin d'un affichage graphique : l'affichage :5 (DISPLAY) a des couleurs sur 8 bits, que "
              "la fenêtre ne sait pas dessiner (il lui faut 16 ou 24 bits).");
}

// A Wayland display answers when a server listens on its socket, named
// absolutely or in the runtime folder, and not otherwise.
TEST(DisplayAnswers, WaylandWhenItsSocketListens)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kalmeno-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path socketPath = folder / "wayland-test";
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(server, 4), 0);

    EXPECT_TRUE(platform::displayAnswers(platform::chooseDisplay({"", "", socketPath.string()})));
    EXPECT_FALSE(platform::displayAnswers(platform::chooseDisplay({"", "", (folder / "wayland-none").string()})));
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime ? runtime : "";
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    EXPECT_TRUE(platform::displayAnswers(platform::chooseDisplay({"", "", "wayland-test"})));
    EXPECT_FALSE(platform::displayAnswers(platform::chooseDisplay({"", "", "wayland-none"})));
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(platform::displayAnswers(platform::chooseDisplay({"", "", "wayland-test"})));
    if (runtime)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);

    close(server);
    std::filesystem::remove_all(folder);
}

TEST(DisplayAnswers, NotAnX11DisplayNoServerHolds)
{
    // Display numbers this high are never served here.
    EXPECT_FALSE(platform::displayAnswers(platform::chooseDisplay({"", ":65000", ""})));
    EXPECT_TRUE(platform::displayAnswers(platform::chooseDisplay({"offscreen", "", ""})));
}

}  // namespace
