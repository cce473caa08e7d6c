# Toolchain of the fuzz build: Debian's clang of one pinned version (libFuzzer and the
# sanitizer run-time come with libclang-rt-<version>-dev), found on the PATH by its
# versioned name. Another version: -DTAVRELO_CLANG_VERSION=15.
# SPDX-License-Identifier: MIT
set(TAVRELO_CLANG_VERSION 14 CACHE STRING "Version of clang the fuzz build uses")
find_program(TAVRELO_CLANGXX_${TAVRELO_CLANG_VERSION} NAMES clang++-${TAVRELO_CLANG_VERSION}
             REQUIRED DOC "clang++ of the pinned version")
set(CMAKE_CXX_COMPILER ${TAVRELO_CLANGXX_${TAVRELO_CLANG_VERSION}})
