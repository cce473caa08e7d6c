// Waiting for the display server to catch up with what the program has sent it.
// SPDX-License-Identifier: MIT
#pragma once

namespace tavrelo {

// Returns once the X server has handled every request sent before the call, such as the
// drawing of the last frame, and has passed on what that drawing tells other clients (a
// compositor's damage). The server works through a client's requests in batches and writes to
// the others between batches, so a small frame followed at once by a heavy one can reach the
// screen only with it; waiting here puts the first on the screen on its own. Does nothing on
// other window systems.
void WaitForDisplay();

}  // namespace tavrelo
