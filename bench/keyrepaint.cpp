// Types keys into the X display as the keyboard does (XTest) and times each
// from the key to the first repaint of the screen area that shows its
// effect, as any X client sees it (XDamage on the root window), or to the
// first repaint of a new top-level window (a message box).
//
//   keyrepaint            commands on stdin, one a line:
//     key KEYSYM                      type the key, wait for nothing
//     rect KEYSYM X Y W H [MS]        time the key to a repaint meeting the rectangle (root coordinates)
//     box KEYSYM [MS]                 time the key to the first repaint of a new top-level window
//     either KEYSYM X Y W H [MS]      whichever of the two comes first
//   prints one line per command: "ok", or "ms 1.234 rect" (or box), or "timeout"
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Rect {
    int x, y, w, h;
    bool meets(int ox, int oy, int ow, int oh) const { return ox < x + w && x < ox + ow && oy < y + h && y < oy + oh; }
};

class Display {
public:
    Display()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "keyrepaint: no X display\n");
            std::exit(1);
        }
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const auto* ext = xcb_get_extension_data(c, &xcb_damage_id);
        if (!ext || !ext->present) {
            std::fprintf(stderr, "keyrepaint: no DAMAGE extension\n");
            std::exit(1);
        }
        damageEvent = ext->first_event;
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        // New top-level windows, the window manager's frames and the clients it reparents.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
        rootDamage = xcb_generate_id(c);
        xcb_damage_create(c, rootDamage, screen->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        loadKeymap();
        xcb_flush(c);
    }

    void key(const std::string& name)
    {
        // "shift+Tab": modifiers first, released last.
        std::vector<xcb_keycode_t> codes;
        std::stringstream parts(name);
        for (std::string part; std::getline(parts, part, '+');)
            codes.push_back(keycode(part == "shift" ? "Shift_L" : part));
        for (const auto code : codes)
            xcb_test_fake_input(c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto it = codes.rbegin(); it != codes.rend(); ++it)
            xcb_test_fake_input(c, XCB_KEY_RELEASE, *it, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
    }

    // Drops what came before the key.
    void drain()
    {
        xcb_flush(c);
        while (auto* e = xcb_poll_for_event(c))
            free(e);
        xcb_damage_subtract(c, rootDamage, XCB_NONE, XCB_NONE);
    }

    // Milliseconds from start to a repaint meeting rect, or to a new window's
    // first repaint when box; negative after timeoutMs. boxFirst tells which.
    double waitFor(double start, const Rect* rect, bool box, double timeoutMs, bool& boxFirst)
    {
        xcb_damage_damage_t windowDamage = XCB_NONE;
        for (;;) {
            xcb_generic_event_t* e = xcb_poll_for_event(c);
            if (!e) {
                const double left = start + timeoutMs - nowMs();
                if (left <= 0)
                    return -1;
                pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
                poll(&p, 1, static_cast<int>(left) + 1);
                continue;
            }
            const uint8_t type = e->response_type & 0x7f;
            double found = -1;
            if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
                auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
                if (rect && d->damage == rootDamage &&
                    rect->meets(d->area.x + d->geometry.x, d->area.y + d->geometry.y, d->area.width, d->area.height)) {
                    found = nowMs() - start;
                    boxFirst = false;
                }
                if (box && windowDamage != XCB_NONE && d->damage == windowDamage) {
                    found = nowMs() - start;
                    boxFirst = true;
                }
            } else if (box && type == XCB_REPARENT_NOTIFY && windowDamage == XCB_NONE) {
                // The window manager frames the new box: its own window is the client.
                auto* r = reinterpret_cast<xcb_reparent_notify_event_t*>(e);
                windowDamage = xcb_generate_id(c);
                xcb_damage_create(c, windowDamage, r->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(c);
            }
            free(e);
            if (found >= 0) {
                if (windowDamage != XCB_NONE)
                    xcb_damage_destroy(c, windowDamage);
                xcb_damage_subtract(c, rootDamage, XCB_NONE, XCB_NONE);
                xcb_flush(c);
                return found;
            }
        }
    }

private:
    void loadKeymap()
    {
        const xcb_setup_t* setup = xcb_get_setup(c);
        minCode = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, minCode, count), nullptr), &std::free);
        perCode = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
        keysyms.assign(syms, syms + count * perCode);
    }

    xcb_keycode_t keycode(const std::string& name)
    {
        static const struct {
            const char* name;
            xcb_keysym_t sym;
        } known[] = {{"space", 0x20},     {"Tab", 0xff09}, {"Return", 0xff0d},
                     {"Shift_L", 0xffe1}, {"F1", 0xffbe},  {"Escape", 0xff1b}};
        xcb_keysym_t sym = 0;
        for (const auto& k : known)
            if (name == k.name)
                sym = k.sym;
        if (!sym && name.size() == 1)
            sym = static_cast<unsigned char>(name[0]);
        for (std::size_t i = 0; i < keysyms.size(); ++i)
            if (keysyms[i] == sym)
                return static_cast<xcb_keycode_t>(minCode + i / perCode);
        std::fprintf(stderr, "keyrepaint: no key for %s\n", name.c_str());
        std::exit(1);
    }

    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
    uint8_t damageEvent = 0;
    xcb_damage_damage_t rootDamage = XCB_NONE;
    xcb_keycode_t minCode = 0;
    int perCode = 1;
    std::vector<xcb_keysym_t> keysyms;
};

}  // namespace

int main()
{
    Display display;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        std::string command, key;
        in >> command >> key;
        if (command == "key") {
            display.key(key);
            std::cout << "ok" << std::endl;
            continue;
        }
        Rect rect{};
        const bool box = command == "box" || command == "either";
        const bool hasRect = command != "box";
        if (hasRect && !(in >> rect.x >> rect.y >> rect.w >> rect.h)) {
            std::cout << "bad command" << std::endl;
            continue;
        }
        double timeout = 2000;
        in >> timeout;
        display.drain();
        const double start = nowMs();
        display.key(key);
        bool boxFirst = false;
        const double ms = display.waitFor(start, hasRect ? &rect : nullptr, box, timeout, boxFirst);
        if (ms < 0)
            std::cout << "timeout" << std::endl;
        else
            std::cout << "ms " << ms << (boxFirst ? " box" : " rect") << std::endl;
    }
    return 0;
}
