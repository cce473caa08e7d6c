#pragma once
// The maker's own texts: the notice and download address of the version box, and the notice
// at the foot of the main window.
// SPDX-License-Identifier: MIT

#include <string_view>

namespace tavrelo {

inline constexpr std::string_view kPublisherNotice = "© 2026 Tavrelo の開発者たち";
inline constexpr std::string_view kDownloadAddress = "https://www.tavrelo.jp/download/";
// Shown in a Western font, so Latin characters only.
inline constexpr std::string_view kFooterNotice =
    "Copyright © 2026 The Tavrelo developers - https://www.tavrelo.jp/";

}  // namespace tavrelo
