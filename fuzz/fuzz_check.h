#pragma once
// What a fuzz target does when an invariant fails: say which and how, then abort, so that
// libFuzzer keeps the input as a crash and a corpus replay fails.
// SPDX-License-Identifier: MIT

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavrelo {

[[noreturn]] inline void InvariantFailed(const std::string& what) {
    std::fprintf(stderr, "invariant failed: %s\n", what.c_str());
    std::abort();
}

inline void Require(bool holds, const char* what) {
    if (!holds) InvariantFailed(what);
}

}  // namespace tavrelo
