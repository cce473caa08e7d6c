// The program title AppTitle and SetAppTitle.
// SPDX-License-Identifier: MIT

#include "app_title.h"

#include <string_view>

#include "version.h"

namespace tavrelo {

namespace {

// The title names the release as major.minor and a letter for the patch level, "a" for
// patch 1: the package version 2.0.3 is "v2.0c".
constexpr std::string_view kTitle = "Tavrelo v2.0c";

constexpr bool TitleNamesPackageVersion() {
    constexpr std::string_view version = kTitle.substr(kTitle.rfind('v') + 1);
    return version.size() == 4 && version[0] == '0' + kVersionMajor && version[1] == '.' &&
           version[2] == '0' + kVersionMinor && version[3] == 'a' + kVersionPatch - 1;
}
static_assert(TitleNamesPackageVersion(), "the title and project(VERSION) name other releases");

}  // namespace

std::string AppTitle;

void SetAppTitle() { AppTitle = kTitle; }

}  // namespace tavrelo
