// Control characters shown as their pictures.
// SPDX-License-Identifier: MIT
#include "visible_text.h"

namespace tavrelo {

std::string WithControlPictures(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < 0x20 || byte == 0x7F;
        if (!control || keep.find(c) != std::string_view::npos) {
            out += c;
            continue;
        }
        // U+2400 + byte (U+2421 for DEL) in UTF-8: E2 90 80+byte.
        const unsigned picture = byte == 0x7F ? 0x21 : byte;
        out += '\xE2';
        out += '\x90';
        out += static_cast<char>(0x80 + picture);
    }
    return out;
}

}  // namespace tavrelo
