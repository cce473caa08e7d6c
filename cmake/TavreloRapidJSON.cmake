# RapidJSON's headers as the target tavrelo_rapidjson, which a library links PUBLIC when its
# own headers include them and PRIVATE otherwise. Debian's package installs them in the host's
# /usr/include; a WebAssembly build must not search that folder (it holds the host's C
# library), so there only RapidJSON's own folder is copied into the build and searched.
# SPDX-License-Identifier: MIT
find_package(RapidJSON REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_library(tavrelo_rapidjson INTERFACE)
if(EMSCRIPTEN)
    set(tavrelo_rapidjson_copy ${CMAKE_BINARY_DIR}/rapidjson-include)
    file(COPY ${RAPIDJSON_INCLUDE_DIRS}/rapidjson DESTINATION ${tavrelo_rapidjson_copy})
    target_include_directories(tavrelo_rapidjson SYSTEM INTERFACE ${tavrelo_rapidjson_copy})
else()
    target_include_directories(tavrelo_rapidjson INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
endif()
