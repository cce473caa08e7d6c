// An icon made only when it is first drawn or measured.
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <functional>

namespace tavrelo {

// An icon that stands for `make()`'s and asks for it only when it is first painted, measured
// or turned into a pixmap. Qt's standard icons are read from image files, and the first image
// read loads the image format plugins: a widget that makes an icon it seldom shows (the menu
// bar's button for the menus that do not fit) then spares start-up that work.
QIcon DeferredIcon(std::function<QIcon()> make);

}  // namespace tavrelo
