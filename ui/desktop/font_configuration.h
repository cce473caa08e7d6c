// Reading the system's font configuration on a thread of its own at start-up.
// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

namespace tavrelo {

// Fontconfig reads its configuration files and font caches (about 5 ms) the first time a font
// is asked for, which would be after the QApplication has connected to the display, loaded its
// platform plugin and the rest. Made before the QApplication, this reads them meanwhile on a
// thread of its own; fontconfig keeps the one configuration it has read for the whole program,
// so the window's fonts are then found in it at once. Nothing else is shared with the thread.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    // Waits until the configuration has been read (at once when it has been already).
    void wait();

private:
    std::thread reader_;
};

}  // namespace tavrelo
