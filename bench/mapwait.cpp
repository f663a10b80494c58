// Starts a program under the current X display and reports how long it took
// for its first top-level window to be mapped and then painted, and the
// program's peak resident memory. Once painted, the window is asked to close
// the way a window manager would (WM_DELETE_WINDOW), so the program ends as
// a user would end it.
//
//   mapwait PROGRAM [ARGS...]
//   prints: map_ms=12.3 paint_ms=45.6 maxrss_kb=34567
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

namespace {

// Reads the monotonic clock in milliseconds, so the measured times do not jump if the wall clock
// is changed during a run.
double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Interns the atom by name, creating it if it does not exist yet, and waits for the reply; returns
// XCB_ATOM_NONE when no reply comes.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Sends the window manager's close request: a 32-bit ClientMessage of type WM_PROTOCOLS with
// WM_DELETE_WINDOW as its first word. With an empty event mask, the server delivers it to the
// client that created the window.
void askToClose(xcb_connection_t* c, xcb_window_t w)
{
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = atom(c, "WM_PROTOCOLS");
    ev.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "mapwait: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damageExt = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damageExt || !damageExt->present) {
        std::fprintf(stderr, "mapwait: the X server has no DAMAGE extension\n");
        return 1;
    }
    // The DAMAGE protocol needs a version query before its other requests; the reply is waited for
    // and then dropped.
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Substructure notification on the root window reports the CreateNotify and MapNotify of every
    // new top-level window.
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // This round trip makes sure the server has applied the event mask before the program starts,
    // so its first window cannot be created unseen.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    // The clock starts before the fork, so both times include exec and the program's own start-up.
    const double start = nowMs();
    const pid_t child = fork();
    // In the child, exec replaces the process. If it fails, _exit with 127 skips the atexit
    // handlers and the stdio buffers copied from the parent.
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("mapwait: exec");
        _exit(127);
    }

    // Top-level windows that have been mapped. Damage counts only on these, so a paint before the
    // map is not taken as the first paint.
    std::set<xcb_window_t> mapped;
    double mapMs = -1, paintMs = -1;
    xcb_window_t painted = XCB_WINDOW_NONE;
    const int fd = xcb_get_file_descriptor(c);
    int status = 0;
    rusage usage{};
    bool exited = false;
    // Twenty seconds for the program to paint its window and then end.
    const double deadline = start + 20000;

    while (!exited && nowMs() < deadline) {
        // Empties the whole event queue on each round before checking on the child.
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
            const uint8_t type = ev->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(ev);
                // Watch every new top-level window: the paint may come right after its map.
                xcb_damage_create(c, xcb_generate_id(c), e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(c);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                mapped.insert(e->window);
                // The first map of any top-level window fixes map_ms; later maps leave it
                // unchanged.
                if (mapMs < 0)
                    mapMs = nowMs() - start;
            } else if (type == damageExt->first_event + XCB_DAMAGE_NOTIFY && painted == XCB_WINDOW_NONE) {
                const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(ev);
                // Only the first damaged, already mapped window sets paint_ms and receives the
                // close request. Once painted is set, every later damage event is ignored.
                if (mapped.count(e->drawable)) {
                    paintMs = nowMs() - start;
                    painted = e->drawable;
                    askToClose(c, painted);
                }
            }
            std::free(ev);
        }
        // WNOHANG only checks whether the child has ended. On exit it fills status and rusage,
        // whose ru_maxrss is the child's peak resident size in kilobytes on Linux.
        if (wait4(child, &status, WNOHANG, &usage) == child) {
            exited = true;
            break;
        }
        pollfd p{fd, POLLIN, 0};
        // Waits at most 5 ms for X events, so the child is checked again even when the display is
        // quiet.
        poll(&p, 1, 5);
    }
    // On the deadline the child is killed and reaped. The message says "end" if a window was
    // painted and "paint" if none was.
    if (!exited) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
        std::fprintf(stderr, "mapwait: the program did not %s in time\n", painted ? "end" : "paint");
        return 1;
    }
    xcb_disconnect(c);
    if (paintMs < 0) {
        std::fprintf(stderr, "mapwait: the program ended without painting a window\n");
        return 1;
    }
    // exit shows the program's exit code, or 128 plus the signal number when a signal ended it, as
    // a shell reports it.
    std::printf("map_ms=%.1f paint_ms=%.1f maxrss_kb=%ld exit=%d\n", mapMs, paintMs, usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
