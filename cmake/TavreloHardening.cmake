# Release hardening as Debian builds its packages (dpkg-buildflags with hardening=+all):
# fortified libc calls, strong stack protector, read-only relocations bound at start-up, and
# a position-independent executable. None of these touches floating-point code generation.
# SPDX-License-Identifier: MIT
# WebAssembly has no stack smashing, relocations or fortified libc to harden: off there.
option(TAVRELO_HARDENING "Build with Debian's hardening flags" ON)
if(NOT TAVRELO_HARDENING OR EMSCRIPTEN)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# _FORTIFY_SOURCE only works with optimisation, and AddressSanitizer does its checks itself
# (the fortified functions would hide their arguments from it).
if(NOT TAVRELO_SANITIZE)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
