# Builds the Debian package from the build tree and checks its dependencies and contents.
#   cmake -DCPACK=... -DBUILD_DIR=... -DOUT=... -DFILES=a;b;... -P check_deb.cmake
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
set(needed libqt6sql6-sqlite fonts-ipafont-gothic)
if("bin/tavrelo" IN_LIST FILES)
    # Found by dpkg-shlibdeps from the program's libraries.
    list(APPEND needed libqt6widgets6 libqt6help6 libqt6printsupport6 libc6)
endif()
foreach(package IN LISTS needed)
    if(NOT fields MATCHES "[ ,]${package}[ ,(\n]")
        message(FATAL_ERROR "the package does not depend on ${package}:\n${fields}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents)
foreach(file IN LISTS FILES)
    if(NOT contents MATCHES " \\./usr/${file}\n")
        message(FATAL_ERROR "the package lacks /usr/${file}")
    endif()
endforeach()
message(STATUS "built ${packages}\n${fields}")
