// A round trip to the X server, on the connection Qt draws through.
// SPDX-License-Identifier: MIT
#include "display_sync.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace tavrelo {

void WaitForDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection)) return;
    // The reply comes once the server has got to this request: after everything before it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace tavrelo
