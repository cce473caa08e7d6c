# Installs the build tree into a fresh prefix, then checks what the desktop finds there:
# every file in its place, the desktop entry and the AppStream metadata accepted by their
# validators, and the icon and program the entry names present.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DFILES=a;b;... -DAPP_ID=...
#         -DDESKTOP_FILE_VALIDATE=... -DAPPSTREAMCLI=... -DVERSION=... -DICON_SIZES=16;32;...
#         -P check_install.cmake
# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(file IN LISTS FILES)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

set(desktop ${PREFIX}/share/applications/${APP_ID}.desktop)
set(metainfo ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)

execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result OR output MATCHES "error|warning")
    message(FATAL_ERROR "desktop-file-validate rejects the desktop entry:\n${output}")
endif()

# Pedantic, with one note allowed: the component id has upper-case letters. It is the
# desktop entry's name, which the program also gives the desktop at start-up, and installed
# desktops know the program by it.
execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net --no-color ${metainfo}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "P: ${APP_ID}:[0-9]+: cid-contains-uppercase-letter ${APP_ID}\n" ""
       remarks "${output}")
if(result OR remarks MATCHES "(^|\n)[EWIP]: ")
    message(FATAL_ERROR "appstreamcli has remarks on the metainfo file:\n${output}")
endif()

file(READ ${desktop} entry)
file(READ ${metainfo} component)
if(NOT component MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
    message(FATAL_ERROR "the metainfo file does not launch ${APP_ID}.desktop")
endif()
# Its newest release is this version, as CHANGELOG.md says; the licence is the project's.
if(NOT component MATCHES "<releases>[ \n]*<release version=\"${VERSION}\" date=\"[0-9-]+\">")
    message(FATAL_ERROR "the metainfo file's newest release is not ${VERSION}")
endif()
if(NOT component MATCHES "<project_license>MIT</project_license>")
    message(FATAL_ERROR "the metainfo file names no MIT project licence")
endif()
foreach(key "Name=" "Name\\[ja\\]=" "Categories=Office;Finance;")
    if(NOT entry MATCHES "\n${key}")
        message(FATAL_ERROR "the desktop entry lacks ${key}")
    endif()
endforeach()
if(NOT entry MATCHES "\nIcon=([^\n]+)")
    message(FATAL_ERROR "the desktop entry names no icon")
endif()
set(icon ${CMAKE_MATCH_1})
if(NOT ICON_SIZES)
    message(FATAL_ERROR "no icon sizes given")
endif()
foreach(size IN LISTS ICON_SIZES)
    if(NOT EXISTS ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${icon}.png)
        message(FATAL_ERROR "icon ${icon} missing at ${size}x${size}")
    endif()
endforeach()
if(NOT entry MATCHES "\nExec=([^ \n]+)")
    message(FATAL_ERROR "the desktop entry names no program")
endif()
set(program ${CMAKE_MATCH_1})
if("bin/${program}" IN_LIST FILES AND NOT EXISTS ${PREFIX}/bin/${program})
    message(FATAL_ERROR "the desktop entry starts ${program}, which is not installed")
endif()
message(STATUS "installed into ${PREFIX}")
