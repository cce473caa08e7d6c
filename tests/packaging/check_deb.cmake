# Builds the Debian package from the build tree, checks its dependencies and contents, and
# runs lintian on it: any error or warning fails, apart from the overrides the package holds.
#   cmake -DCPACK=... -DLINTIAN=... -DBUILD_DIR=... -DOUT=... -DFILES=a;b;... -P check_deb.cmake
# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
    message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package, found: ${packages}")
endif()

execute_process(COMMAND dpkg-deb --field ${packages} Package Depends
                OUTPUT_VARIABLE fields RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "dpkg-deb cannot read ${packages}")
endif()
# Each entry: one dependency, or a group of alternatives, exactly as declared.
set(needed
    libqt6sql6-sqlite
    qt6-translations-l10n
    "fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic | fonts-takao-gothic"
    "fonts-liberation | fonts-liberation2 | fonts-croscore"
    # Found by dpkg-shlibdeps from the programs' libraries.
    libqt6widgets6 libqt6help6 libqt6printsupport6 libqt6charts6 libc6)
foreach(package IN LISTS needed)
    string(REPLACE "|" "\\|" pattern "${package}")
    if(NOT fields MATCHES "[ ,]${pattern}[ ,(\n]")
        message(FATAL_ERROR "the package does not depend on ${package}:\n${fields}")
    endif()
endforeach()
# The xcb window system plugin comes with libqt6gui6.
if(fields MATCHES "qt6-qpa-plugins")
    message(FATAL_ERROR "the package depends on qt6-qpa-plugins, which it does not need")
endif()

execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents)
foreach(file IN LISTS FILES)
    if(NOT contents MATCHES " \\./usr/${file}\n")
        message(FATAL_ERROR "the package lacks /usr/${file}")
    endif()
endforeach()

# The changelog's newest entry is the package's version.
execute_process(COMMAND dpkg-deb --fsys-tarfile ${packages}
                COMMAND tar -xO ./usr/share/doc/tavrelo/changelog.gz
                COMMAND gzip -dc
                OUTPUT_VARIABLE changelog)
execute_process(COMMAND dpkg-deb --field ${packages} Version OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT changelog MATCHES "^tavrelo \\(${version}\\) ")
    message(FATAL_ERROR "the changelog does not start with version ${version}:\n${changelog}")
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0
                        --display-info ${packages}
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(result)
    message(FATAL_ERROR "lintian rejects the package:\n${report}")
endif()
message(STATUS "built ${packages}\n${fields}\nlintian:\n${report}")
