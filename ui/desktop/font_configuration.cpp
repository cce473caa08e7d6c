// Reading the system's font configuration on a thread of its own at start-up.
// SPDX-License-Identifier: MIT
#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace tavrelo {

// When the thread cannot be started the configuration is read later, where Qt first asks for
// it, as without this reader.
FontConfigurationReader::FontConfigurationReader() {
    try {
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

FontConfigurationReader::~FontConfigurationReader() { wait(); }

void FontConfigurationReader::wait() {
    if (reader_.joinable()) reader_.join();
}

}  // namespace tavrelo
