// The window tests' shared fixture, compiled once for all of them: the meta-object code of
// WindowTest, which every window test derives from.
// SPDX-License-Identifier: MIT

#include "ui_test_support.h"
