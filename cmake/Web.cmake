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
# The page downloads the program: it is optimised for size, compiled and linked.
foreach(lang C CXX)
  string(REGEX REPLACE "-O[0-9s]" "-Os" CMAKE_${lang}_FLAGS_RELEASE "${CMAKE_${lang}_FLAGS_RELEASE}")
endforeach()
add_link_options(
  -fexceptions
  $<$<CONFIG:Release>:-Oz>
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=FS,callMain
  -sMINIFY_HTML=0)
# The page's script runs before the program (not before the unit tests, which run in node); the
# program is linked again when it changes.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL
  target_link_options polypuzzle PRIVATE "SHELL:--pre-js ${WEB_DIR}/pre.js")
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL
  set_property TARGET polypuzzle APPEND PROPERTY LINK_DEPENDS "${WEB_DIR}/pre.js")

# Unit tests of the code without a window (engine core and MD5, log file rotation, picture and
# record parsing, progress and player records on SQLite), compiled like the game with GoogleTest
# from Debian's sources and run by node: web_unit_tests.js in the build folder
# (scripts/web/build.sh builds it, scripts/test.sh runs it).
set(WEB_GTEST_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
if(EXISTS "${WEB_GTEST_DIR}/googletest/src/gtest-all.cc")
  add_library(web_gtest STATIC "${WEB_GTEST_DIR}/googletest/src/gtest-all.cc"
                               "${WEB_GTEST_DIR}/googlemock/src/gmock-all.cc")
  target_include_directories(web_gtest SYSTEM PUBLIC "${WEB_GTEST_DIR}/googletest/include"
                                                     "${WEB_GTEST_DIR}/googlemock/include")
  target_include_directories(web_gtest PRIVATE "${WEB_GTEST_DIR}/googletest" "${WEB_GTEST_DIR}/googlemock")
  target_compile_options(web_gtest PRIVATE -w)
  set(_tests "${CMAKE_SOURCE_DIR}/tests")
  # Not the jobs' tests: without threads the page runs a job within the frame loop's poll, and
  # those tests hold a worker back from the main thread.
  file(GLOB _web_test_sources CONFIGURE_DEPENDS
       "${_tests}/engine/core/InputTest.cpp"
       "${_tests}/engine/core/LifecycleTest.cpp"
       "${_tests}/engine/core/Md5Test.cpp"
       "${_tests}/engine/core/RoutineTest.cpp"
       "${_tests}/engine/io/LogFileTest.cpp"
       "${_tests}/puzzle/records/RecordJsonTest.cpp"
       "${_tests}/puzzle/records/DataLevelTest.cpp"
       "${_tests}/puzzle/records/HintStockTest.cpp"
       "${_tests}/catalog/records/PlayerRecordsTest.cpp")
  add_executable(web_unit_tests ${_web_test_sources} "${_tests}/support/TestApp.cpp"
                                "${WEB_GTEST_DIR}/googlemock/src/gmock_main.cc")
  target_include_directories(web_unit_tests PRIVATE "${_tests}")
  target_link_libraries(web_unit_tests PRIVATE game_puzzle web_gtest)
  # node's own file system: the tests' temporary folders are real ones.
  target_link_options(web_unit_tests PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
endif()
