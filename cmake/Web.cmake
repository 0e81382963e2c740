# The browser build (WebAssembly + WebGL 2), configured through Debian's emscripten:
#   emcmake cmake -S . -B build/web -DPOLY_WEB_DEPS=<folder>     (scripts/web/build.sh does it all)
#
# The libraries the desktop takes from Debian's -dev packages come here from sources instead:
#   SQLite and SQLiteCpp   from the sqlitecpp source package (it carries SQLite's amalgamation),
#                          unpacked into POLY_WEB_DEPS by scripts/web/install-deps.sh;
#   nlohmann-json, glm, stb header-only, from the host's Debian packages;
#   WebGL 2, OpenAL, fetch, IndexedDB   emscripten's own libraries.
# SDL, EGL, curl and OpenSSL have no place in the page: the targets that name them stay empty and
# engine/platform/web takes their jobs.

set(POLY_WEB_DEPS "" CACHE PATH "folder with the unpacked SQLiteCpp sources (SQLiteCpp-*/)")
file(GLOB _sqlitecpp_dirs LIST_DIRECTORIES true "${POLY_WEB_DEPS}/SQLiteCpp-*")
list(SORT _sqlitecpp_dirs)
list(POP_BACK _sqlitecpp_dirs SQLITECPP_DIR)
if(NOT SQLITECPP_DIR OR NOT EXISTS "${SQLITECPP_DIR}/sqlite3/sqlite3.c")
  message(FATAL_ERROR "web build: no SQLiteCpp sources under POLY_WEB_DEPS='${POLY_WEB_DEPS}' "
                      "(run scripts/web/install-deps.sh)")
endif()

# Header-only libraries from the host, seen through a folder of links so that the host's
# /usr/include (glibc, SDL 2) never comes into the compiler's view.
set(WEB_HOST_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${WEB_HOST_INCLUDE}")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "web build: /usr/include/${dir} is missing (run scripts/install-deps.sh)")
  endif()
  if(NOT EXISTS "${WEB_HOST_INCLUDE}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${WEB_HOST_INCLUDE}/${dir}" SYMBOLIC)
  endif()
endforeach()
set(STB_INCLUDE_DIR "${WEB_HOST_INCLUDE}/stb")

# The library's own warnings are not ours to fix.
add_library(web_sqlite3 STATIC "${SQLITECPP_DIR}/sqlite3/sqlite3.c")
target_include_directories(web_sqlite3 SYSTEM PUBLIC "${SQLITECPP_DIR}/sqlite3")
target_compile_definitions(web_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                               SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(web_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS web_sqlite3)

file(GLOB _sqlitecpp_sources "${SQLITECPP_DIR}/src/*.cpp")
add_library(SQLiteCpp STATIC ${_sqlitecpp_sources})
target_include_directories(SQLiteCpp SYSTEM PUBLIC "${SQLITECPP_DIR}/include")
target_link_libraries(SQLiteCpp PUBLIC web_sqlite3)
target_compile_options(SQLiteCpp PRIVATE -w)

foreach(name nlohmann_json::nlohmann_json glm::glm)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${WEB_HOST_INCLUDE}")
endforeach()
foreach(name CURL::libcurl OpenSSL::Crypto Threads::Threads PkgConfig::SDL2 PkgConfig::SDL2_MIXER
             PkgConfig::GLES PkgConfig::EGL)
  add_library(${name} INTERFACE IMPORTED)
endforeach()

# Standard headers libc++ 13 lacks (<coroutine>, floating-point <charconv>) come from here.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/engine/platform/web/shim")
add_compile_options(-fexceptions)

set(POLY_BACKEND_DIRS platform/web)
# What the page does its own way: HTTP (curl), sound (SDL_mixer), opening links (xdg-open).
set(POLY_ENGINE_EXCLUDE "/engine/(io/CurlTransport|audio/SdlMixer|platform/services/DesktopUrlOpener)\\.cpp$")
set(POLY_TESTS OFF CACHE BOOL "" FORCE)
set(POLY_BENCH OFF CACHE BOOL "" FORCE)

set(WEB_DIR "${CMAKE_SOURCE_DIR}/engine/platform/web")
add_link_options(
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=FS,callMain
  -sMINIFY_HTML=0
  "SHELL:--pre-js ${WEB_DIR}/pre.js")
# The program is linked again when the script that runs before it changes.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL
  set_property TARGET polypuzzle APPEND PROPERTY LINK_DEPENDS "${WEB_DIR}/pre.js")
