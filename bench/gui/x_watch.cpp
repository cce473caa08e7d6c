// Watching programs from outside through X Damage and XTEST.
// SPDX-License-Identifier: MIT
#include "x_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

// Starts programs, feeds them fake key presses and timestamps what they draw, using one X
// connection that listens for top-level windows being mapped, resized or damaged. Each tracked
// window keeps a copy of its pixels, so damage counts as a change when the colours really differ.
// Times come from the monotonic clock and are taken when events are read, so they advance while a
// caller is inside pump or something that calls it. A run goes from start through pumping and key
// presses to stop, which also clears the window list for the next program.
extern char** environ;

namespace tavrelo::bench {
namespace {

// A change no wider than this is a text cursor blinking (two pixels wide at twice the scale).
constexpr int kCaretWidth = 4;

}  // namespace

// Monotonic time does not jump when the system date is set, so two readings can be subtracted.
long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Interpolates linearly between the two nearest sorted values, working on its own copy. For {10,
// 20, 40, 50} and share 0.5 the position is 1.5, giving 20 + 20 × 0.5 = 30. An empty list gives 0,
// and share must lie between 0 and 1.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = share * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    // At share 1 the position is the last index, so the upper neighbour is clamped to stay inside
    // the list.
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

// ok_ becomes true only at the very end; each early return leaves a reason in error_ instead.
XWatch::XWatch() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        error_ = "cannot connect to the X display";
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    root_ = screens.data->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present) {
        error_ = "the X server lacks the DAMAGE or the XTEST extension";
        return;
    }
    // Extension event codes are assigned by the server at run time, so pump compares against this
    // base.
    damageEvent_ = damage->first_event;
    // The extension expects its version to be negotiated before other requests; the answer itself
    // is not needed and is freed.
    free(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    // Selected on the root, this mask reports mapping, unmapping, moving and destruction of its
    // direct children, which are the top-level windows.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);

    const xcb_setup_t* setup = xcb_get_setup(connection_);
    minKeycode_ = setup->min_keycode;
    // Both ends are included: keycodes 8 to 255 make 248, which still fits the byte.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, minKeycode_, count), nullptr);
    if (!map) {
        error_ = "cannot read the keyboard map";
        return;
    }
    // The map is a flat table with this many keysyms for each keycode in turn; keycode() divides
    // by it.
    keysymsPerKeycode_ = map->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
    free(map);
    xcb_flush(connection_);
    ok_ = true;
}

XWatch::~XWatch() {
    if (connection_) xcb_disconnect(connection_);
}

// Returns the child's pid, or 0 when it could not be spawned. The child stays uncollected until
// stop() waits for it, which is how its resource use is obtained.
pid_t XWatch::start(const Program& program) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // Comparing with the equals sign included keeps HOME from also matching a longer name such
        // as HOMEPAGE. Inherited entries that the program overrides are left out, so no name
        // appears twice with different values.
        const bool replaced = std::any_of(program.env.begin(), program.env.end(), [&](const std::string& add) {
            return add.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), program.env.begin(), program.env.end());
    std::vector<char*> envp, argv;
    // These pointers lead into env and args, so neither vector may change before the spawn call.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = program.argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

// Ends the program, collects its usage and forgets its windows. Indices into windows() start again
// from 0 for the next program, so anything needed from them must be read before this call.
Usage XWatch::stop(pid_t pid) {
    kill(pid, SIGTERM);
    rusage usage{};
    int status = 0;
    // A program that does not end on SIGTERM within two seconds is killed.
    for (int i = 0; i < 200; ++i) {
        // A nonblocking wait every 10 ms, 200 times, makes the two seconds; the wait that reaps
        // the child also fills in usage.
        if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
        if (i == 199) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
        }
        usleep(10'000);
    }
    // Its windows go; read what the server says about them before the next program starts.
    const long long until = NowNs() + 50'000'000;
    while (NowNs() < until) pump(until);
    windows_.clear();
    const auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    // Linux gives the peak resident size in KiB, hence the division to MiB.
    return {ms(usage.ru_utime) + ms(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// Begins watching a newly mapped window. If it has already gone, the geometry request fails and
// nothing is added.
void XWatch::track(xcb_window_t id, long long now) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr);
    if (!geometry) return;
    WatchedWindow window;
    window.id = id;
    window.x = geometry->x;
    window.y = geometry->y;
    window.width = geometry->width;
    window.height = geometry->height;
    window.mappedNs = now;
    free(geometry);
    window.damage = xcb_generate_id(connection_);
    // Raw rectangles report each drawing as it happens, without the damage having to be subtracted
    // before more is reported.
    xcb_damage_create(connection_, window.damage, id, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // As a window manager does, the window that appears gets the keyboard.
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, id, XCB_CURRENT_TIME);
    // The copy starts as zeros, so the first refresh reports whatever is not black.
    window.pixels.assign(static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height), 0);
    windows_.push_back(window);
    // What it drew before the damage object existed.
    WatchedWindow& kept = windows_.back();
    if (refresh(kept, 0, 0, kept.width, kept.height)) kept.lastChangeNs = lastChangeNs_ = lastWideChangeNs_ = now;
    // A window filled with a single colour counts as still blank; content begins once two pixels
    // differ.
    const std::uint32_t first = kept.pixels.empty() ? 0 : kept.pixels.front();
    if (std::any_of(kept.pixels.begin(), kept.pixels.end(), [first](std::uint32_t p) { return p != first; }))
        kept.firstContentNs = now;
}

// Reads a rectangle back from the server, updates the stored copy and returns the width of the
// span holding changed pixels, or 0 for none or a failed read. Changes in columns 10 and 11 alone
// give 2, which pump compares with the caret width.
int XWatch::refresh(WatchedWindow& window, int x, int y, int w, int h) {
    // Only what lies on the screen can be read back.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    // Coordinates are relative to the window. One placed at x = -30 is readable from column 30;
    // one at x = 1000 on a 1280 pixel screen is readable up to column 280.
    const int left = std::max({x, 0, -window.x});
    const int top = std::max({y, 0, -window.y});
    const int right = std::min({x + w, window.width, screen->width_in_pixels - window.x});
    const int bottom = std::min({y + h, window.height, screen->height_in_pixels - window.y});
    if (right <= left || bottom <= top) return 0;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window.id, static_cast<int16_t>(left),
                      static_cast<int16_t>(top), static_cast<uint16_t>(right - left),
                      static_cast<uint16_t>(bottom - top), ~0u),
        nullptr);
    if (!image) return 0;
    const int width = right - left;
    const int length = xcb_get_image_data_length(image);
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    // Starting with the ends crossed means "nothing changed" until the first difference moves
    // both.
    int changedLeft = right, changedRight = left - 1;
    // The comparison assumes four bytes per pixel; a shorter reply is ignored and reported as no
    // change.
    if (length >= width * (bottom - top) * 4) {
        for (int row = top; row < bottom; ++row) {
            const std::uint32_t* from = data + static_cast<std::ptrdiff_t>(row - top) * width;
            // Source rows are as wide as the rectangle, stored rows as wide as the window, so the
            // two advance by different strides.
            std::uint32_t* to = window.pixels.data() + static_cast<std::ptrdiff_t>(row) * window.width + left;
            for (int i = 0; i < width; ++i) {
                // The top byte is not part of the colour and is masked off so that it cannot look
                // like a change.
                const std::uint32_t pixel = from[i] & 0xffffffu;
                if (to[i] != pixel) {
                    to[i] = pixel;
                    changedLeft = std::min(changedLeft, left + i);
                    changedRight = std::max(changedRight, left + i);
                }
            }
        }
    }
    free(image);
    return changedRight >= changedLeft ? changedRight - changedLeft + 1 : 0;
}

// Waits for events up to the deadline, handles one batch and returns, possibly well before the
// deadline; callers loop. Events of a batch share one timestamp, and damage is merged per window
// before any pixels are read.
void XWatch::pump(long long deadlineNs) {
    pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
    const long long left = deadlineNs - NowNs();
    // Waiting for a reply can move events from the socket into xcb's own queue, where poll() would
    // not see them, so the queue is looked at first.
    xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_);
    if (!event) {
        if (left <= 0) return;
        // Rounded up to whole milliseconds: 1.2 ms left waits 2 ms, rather than waking early and
        // spinning.
        const int timeout = static_cast<int>(std::max(1LL, (left + 999'999) / 1'000'000));
        if (poll(&readable, 1, timeout) <= 0) return;
        event = xcb_poll_for_event(connection_);
    }
    const long long now = NowNs();
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    std::map<xcb_window_t, Box> drawn;
    for (; event; event = xcb_poll_for_event(connection_)) {
        // The top bit marks events sent by another client and is removed before comparing types.
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            // Override-redirect windows, such as menus and tooltips, are not tracked and so do not
            // shift the window indices.
            if (map->event == root_ && !map->override_redirect) {
                auto known = std::find_if(windows_.begin(), windows_.end(),
                                          [map](const WatchedWindow& w) { return w.id == map->window; });
                if (known == windows_.end()) track(map->window, now);
                else known->mapped = true;
            }
        } else if (type == XCB_UNMAP_NOTIFY || type == XCB_DESTROY_NOTIFY) {
            const xcb_window_t id = type == XCB_UNMAP_NOTIFY
                                        ? reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window
                                        : reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
            // The entry stays in the list, keeping its times and the positions of later windows;
            // its pending damage is dropped because an unmapped window cannot be read back.
            for (WatchedWindow& w : windows_)
                if (w.id == id) w.mapped = false;
            drawn.erase(id);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            for (WatchedWindow& w : windows_) {
                if (w.id != configure->window) continue;
                w.x = configure->x;
                w.y = configure->y;
                if (w.width != configure->width || w.height != configure->height) {
                    w.width = configure->width;
                    w.height = configure->height;
                    // A new width changes the row stride, so the old copy is useless; it is
                    // cleared and the whole window is queued for reading.
                    w.pixels.assign(static_cast<std::size_t>(w.width) * static_cast<std::size_t>(w.height), 0);
                    drawn[w.id] = Box{0, 0, w.width, w.height};
                }
            }
        } else if (type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
            const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            // The box grows to enclose each rectangle: columns 0–10 and 90–100 become 0–100.
            // Pixels between them are compared too, but unchanged ones do not count.
            Box& box = drawn[damage->drawable];
            box.left = std::min<int>(box.left, damage->area.x);
            box.top = std::min<int>(box.top, damage->area.y);
            box.right = std::max<int>(box.right, damage->area.x + damage->area.width);
            box.bottom = std::max<int>(box.bottom, damage->area.y + damage->area.height);
        }
        free(event);
    }
    for (const auto& [id, box] : drawn) {
        for (WatchedWindow& w : windows_) {
            if (w.id != id || !w.mapped) continue;
            if (!w.firstDamageNs) w.firstDamageNs = now;
            const int changed = refresh(w, box.left, box.top, box.right - box.left, box.bottom - box.top);
            if (!changed) continue;
            w.lastChangeNs = lastChangeNs_ = now;
            // A narrow change still updates the last change time but does not restart the quiet
            // period, otherwise a blinking cursor would keep waitQuiet from finishing.
            if (changed > kCaretWidth) lastWideChangeNs_ = now;
            // Two windows changing in the same batch add one entry.
            if (changes_.empty() || changes_.back() != now) changes_.push_back(now);
            if (!w.firstContentNs) {
                const std::uint32_t first = w.pixels.front();
                if (std::any_of(w.pixels.begin(), w.pixels.end(), [first](std::uint32_t p) { return p != first; }))
                    w.firstContentNs = now;
            }
        }
    }
    xcb_flush(connection_);
}

// Returns true once no wide change has been seen for quietMs, false if the deadline comes first.
// Quiet is counted from this call at the earliest: with a last change at 100 ms, a call at 300 ms
// and 500 ms of quiet, it returns at 800 ms.
bool XWatch::waitQuiet(int quietMs, long long deadlineNs) {
    const long long quiet = static_cast<long long>(quietMs) * 1'000'000;
    const long long started = NowNs();
    for (;;) {
        const long long since = std::max(lastWideChangeNs_, started);
        const long long now = NowNs();
        if (now - since >= quiet) return true;
        if (now >= deadlineNs) return false;
        pump(std::min(deadlineNs, since + quiet));
    }
}

// Finds the first table entry with this keysym and turns its index into a row: with 7 keysyms per
// keycode and a minimum of 8, index 15 is keycode 10. Returns 0 when the keyboard lacks it.
xcb_keycode_t XWatch::keycode(std::uint32_t keysym) const {
    for (std::size_t i = 0; i < keysyms_.size(); ++i) {
        if (keysyms_[i] == keysym)
            return static_cast<xcb_keycode_t>(minKeycode_ + i / static_cast<std::size_t>(keysymsPerKeycode_));
    }
    return 0;
}

void XWatch::pressKey(std::uint32_t keysym, std::uint32_t modifier) {
    const xcb_keycode_t code = keycode(keysym);
    const xcb_keycode_t held = modifier ? keycode(modifier) : 0;
    // If either key is missing from the map, nothing is sent at all, so no modifier is left held
    // down.
    if (!code || (modifier && !held)) return;
    if (held) xcb_test_fake_input(connection_, XCB_KEY_PRESS, held, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
    if (held) xcb_test_fake_input(connection_, XCB_KEY_RELEASE, held, XCB_CURRENT_TIME, root_, 0, 0, 0);
    // No reply is awaited here, so without the flush the presses could sit in the output buffer
    // and be delivered late.
    xcb_flush(connection_);
}

}  // namespace tavrelo::bench
