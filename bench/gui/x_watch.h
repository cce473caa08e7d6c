// Watching programs from outside, as a user's X server sees them: starting a program, seeing
// its top-level windows mapped, learning from X Damage when it draws into them (and grabbing
// only the drawn rectangles to see whether a pixel changed), sending keys through XTEST.
// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavrelo::bench {

// CLOCK_MONOTONIC in nanoseconds.
long long NowNs();

// A program to watch: its command line, and the environment it adds to ours.
struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<std::string> env;  // NAME=value, added to (or replacing in) the environment
    bool answerFirstWindow = false;  // press Enter in its first window once that is drawn
};

struct WatchedWindow {
    xcb_window_t id = 0;
    xcb_damage_damage_t damage = 0;
    int x = 0;  // where it is on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    bool mapped = true;
    long long mappedNs = 0;        // its map notification arrived
    long long firstDamageNs = 0;   // the server first reported drawing in it
    long long firstContentNs = 0;  // it first held more than one colour
    long long lastChangeNs = 0;    // a pixel of it last changed
    std::vector<std::uint32_t> pixels;  // what the server holds, kept up to date
};

struct Usage {
    double cpuMs = 0;   // processor time, user and system
    double rssMiB = 0;  // peak resident memory
};

class XWatch {
public:
    // Connects to $DISPLAY; `ok()` says whether that and the extensions worked.
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Starts `program` with standard output and error thrown away; 0 when it could not be.
    pid_t start(const Program& program);
    // Ends the program and what it used; forgets its windows.
    Usage stop(pid_t pid);

    // Reads X events until `deadlineNs` or until `done()` is true (checked after each batch).
    template <typename Done>
    bool pumpUntil(long long deadlineNs, Done done) {
        while (!done()) {
            if (NowNs() >= deadlineNs) return false;
            pump(deadlineNs);
        }
        return true;
    }
    // Reads until no pixel of a watched window has changed for `quietMs`, or the deadline; a
    // blinking text cursor does not count.
    bool waitQuiet(int quietMs, long long deadlineNs);

    // Presses and releases the key of `keysym` (X keysym) through XTEST, with the key of the
    // keysym `modifier` (Shift_L, Alt_L) held when it is not 0.
    void pressKey(std::uint32_t keysym, std::uint32_t modifier = 0);

    const std::vector<WatchedWindow>& windows() const { return windows_; }
    // The time of the newest pixel change in any watched window, and of the newest one wider
    // than a text cursor.
    long long lastChangeNs() const { return lastChangeNs_; }
    long long lastWideChangeNs() const { return lastWideChangeNs_; }
    // When pixels changed more than a blinking cursor does (one entry a batch of drawing), since
    // the last `clearChanges()`.
    const std::vector<long long>& changes() const { return changes_; }
    void clearChanges() { changes_.clear(); }

private:
    void pump(long long deadlineNs);
    xcb_keycode_t keycode(std::uint32_t keysym) const;
    void track(xcb_window_t window, long long now);
    // Grabs the rectangle from the server; how wide the pixels that differ from what was kept
    // are (0: none).
    int refresh(WatchedWindow& window, int x, int y, int w, int h);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint8_t damageEvent_ = 0;
    bool ok_ = false;
    std::string error_;
    std::vector<WatchedWindow> windows_;
    long long lastChangeNs_ = 0;
    long long lastWideChangeNs_ = 0;
    std::vector<long long> changes_;
    xcb_keycode_t minKeycode_ = 0;
    std::vector<std::uint32_t> keysyms_;  // the keyboard map, keysymsPerKeycode_ a code
    int keysymsPerKeycode_ = 0;
};

// The median and the given percentile of some figures.
double Percentile(std::vector<double> values, double share);

}  // namespace tavrelo::bench
