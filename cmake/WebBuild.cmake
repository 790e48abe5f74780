# The browser build: the engine, the game and the program compiled by emscripten
# against the libraries scripts/web builds from Debian's source packages into
# TAMBERLY_WEB_PREFIX. The package and the stories come from a native build
# (TAMBERLY_PACKAGE_DIR), since the content tools run on the build machine.
set(TAMBERLY_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the browser's dependencies")
set(TAMBERLY_PACKAGE_DIR "" CACHE PATH "The application package a native build made")
if(NOT EXISTS "${TAMBERLY_WEB_PREFIX}/lib/libSDL2.a" OR NOT IS_DIRECTORY "${TAMBERLY_PACKAGE_DIR}/UI")
  message(FATAL_ERROR "the browser build is made by scripts/web (TAMBERLY_WEB_PREFIX, TAMBERLY_PACKAGE_DIR)")
endif()

# Exceptions are caught (content faults are survived). Everything is compiled for
# shared memory once and linked twice (host/web/): with threads, for a page that is
# cross-origin isolated, and without, for one that is not. Whether threads can be
# started is asked at run time (engine::workerThreadsAvailable), so the same objects
# serve both programs.
add_compile_options(-fexceptions -pthread)
add_link_options(-fexceptions)
# What this toolchain's C++ library lacks (cmake/web/LibcxxGaps.h). clang warns where
# gcc, the compiler of record, does not (rapidjson's iterators, overloads of init):
# those stay warnings here, as in the fuzzing build.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web/LibcxxGaps.h"
                    -Wno-error=ambiguous-reversed-operator -Wno-error=overloaded-virtual
                    -Wno-ambiguous-reversed-operator -Wno-overloaded-virtual)

set(prefix ${TAMBERLY_WEB_PREFIX})
add_library(web_dependencies INTERFACE)
target_include_directories(web_dependencies SYSTEM INTERFACE
  ${prefix}/include ${prefix}/include/freetype2 ${prefix}/include/harfbuzz ${prefix}/include/fribidi
  ${prefix}/include/minizip)
target_compile_definitions(web_dependencies INTERFACE FRIBIDI_LIB_STATIC)
foreach(library SDL2_mixer SDL2_image SDL2 harfbuzz freetype fribidi png16 pugixml minizip sqlite3 z)
  target_link_libraries(web_dependencies INTERFACE ${prefix}/lib/lib${library}.a)
endforeach()

# The engine: its folders as the native build has them, with the browser's backends
# in place of the native ones (libcurl's transfers, OpenSSL's digest, the disk's
# durability, the frame driver's turns, worker threads).
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/engine/base/*.cpp ${PROJECT_SOURCE_DIR}/engine/scene/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/actions/*.cpp ${PROJECT_SOURCE_DIR}/engine/events/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/render/*.cpp ${PROJECT_SOURCE_DIR}/engine/ui/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/platform/*.cpp ${PROJECT_SOURCE_DIR}/engine/tmx/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/network/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/[a-z]+/browser/")
# A folder's browser/NAME.cpp takes the place of its NAME.cpp; libcurl's worker has
# no counterpart (the browser runs the transfers).
file(GLOB BROWSER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/*/browser/*.cpp)
foreach(browser_source ${BROWSER_SOURCES})
  string(REPLACE "/browser/" "/" native_source ${browser_source})
  list(REMOVE_ITEM ENGINE_SOURCES ${native_source})
endforeach()
list(REMOVE_ITEM ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/engine/network/NetworkWorker.cpp)
add_library(engine STATIC ${ENGINE_SOURCES} ${BROWSER_SOURCES})
target_include_directories(engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(engine PUBLIC web_dependencies)

add_subdirectory(${PROJECT_SOURCE_DIR}/spine ${CMAKE_BINARY_DIR}/spine)
add_subdirectory(${PROJECT_SOURCE_DIR}/playfab ${CMAKE_BINARY_DIR}/playfab)
add_subdirectory(${PROJECT_SOURCE_DIR}/game ${CMAKE_BINARY_DIR}/game)
add_subdirectory(${PROJECT_SOURCE_DIR}/host/web ${CMAKE_BINARY_DIR}/host)
