# The layer check, with the game's own order, on a small tree laid out like the game's: it passes
# while every include points down, and fails, naming the file and the include, once one include of
# any kind points up or sideways: between the game's folders, written relative to the file, between
# the engine's parts, into or out of the photo converter of tools/, between two window backends,
# from a game folder into the tests; and a source in a folder that no layer names fails as well.
#
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> "-DLAYERS=<order>" -P PlantedInclude.cmake
if(NOT CHECK OR NOT WORK OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DCHECK=<file> -DWORK=<dir> -DLAYERS=<a;b|c;...> -P PlantedInclude.cmake")
endif()

function(run_check result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} "-DLAYERS=${LAYERS}" -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

# file, then what it includes ("|" between includes).
set(tree
  "engine/core/Object.h=<string>"
  "engine/io/Prefs.h=engine/core/Object.h"
  "engine/audio/Mixer.h=engine/core/Object.h"
  "engine/render/Image.h=engine/io/Prefs.h|<vector>"
  "engine/platform/Backends.h=engine/render/Image.h"
  "engine/platform/sdl/SdlBackend.h=engine/platform/Backends.h"
  "engine/platform/web/WebBackend.h=engine/platform/Backends.h|engine/audio/Mixer.h"
  "common/Utils.h=engine/core/Object.h"
  "puzzle/PolyColor.h=<glm/glm.hpp>"
  "puzzle/UIBoard.h=common/Utils.h|puzzle/PolyColor.h"
  "puzzle/UIBoard.cpp=puzzle/UIBoard.h|../common/Utils.h"
  "tools/lowpoly/lowpoly/RgbImage.h=puzzle/PolyColor.h|engine/render/Image.h"
  "tools/lowpoly/main.cpp=lowpoly/RgbImage.h"
  "photo/PhotoDecoder.h=lowpoly/RgbImage.h|puzzle/UIBoard.h"
  "screens/UIControl.h=puzzle/UIBoard.h|photo/PhotoDecoder.h"
  "tests/support/SceneTest.h=screens/UIControl.h|lowpoly/RgbImage.h"
  "tests/screens/UIControlTest.cpp=support/SceneTest.h|../support/SceneTest.h")

function(write_file file includes)
  string(REPLACE "|" ";" includes "${includes}")
  set(text "#pragma once\n")
  foreach(include IN LISTS includes)
    if(include MATCHES "^<")
      string(APPEND text "#include ${include}\n")
    else()
      string(APPEND text "#include \"${include}\"\n")
    endif()
  endforeach()
  file(WRITE ${WORK}/${file} "${text}")
endfunction()

function(write_tree)
  file(REMOVE_RECURSE ${WORK})
  foreach(entry IN LISTS tree)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 includes)
    write_file("${file}" "${includes}")
  endforeach()
endfunction()

write_tree()
run_check(code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the check fails on a tree whose includes all point down:\n${out}")
endif()

# file, the include planted in it, what the check must say.
set(cases
  "puzzle/UIBoard.cpp=screens/UIControl.h=puzzle/UIBoard.cpp includes \"screens/UIControl.h\""
  "puzzle/UIBoard.cpp=../screens/UIControl.h=puzzle/UIBoard.cpp includes \"screens/UIControl.h\""
  "engine/core/Object.h=engine/io/Prefs.h=engine/core/Object.h includes \"engine/io/Prefs.h\""
  "engine/render/Image.h=engine/platform/Backends.h=engine/render/Image.h includes \"engine/platform/Backends.h\""
  "engine/io/Prefs.h=common/Utils.h=engine/io/Prefs.h includes \"common/Utils.h\""
  "engine/audio/Mixer.h=engine/render/Image.h=engine/audio/ and engine/render/ are peers"
  "engine/platform/sdl/SdlBackend.h=engine/platform/web/WebBackend.h=engine/platform/sdl/ and engine/platform/web/ are peers"
  "tools/lowpoly/lowpoly/RgbImage.h=photo/PhotoDecoder.h=tools/lowpoly/lowpoly/RgbImage.h includes \"photo/PhotoDecoder.h\""
  "puzzle/UIBoard.h=lowpoly/RgbImage.h=puzzle/UIBoard.h includes \"tools/lowpoly/lowpoly/RgbImage.h\""
  "screens/UIControl.h=support/SceneTest.h=screens/UIControl.h includes \"tests/support/SceneTest.h\""
  "engine/net/Socket.h=engine/core/Object.h=engine/net/Socket.h is in no layer")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 expected)
  write_tree()
  set(includes "${include}")
  foreach(entry IN LISTS tree)
    if(entry MATCHES "^${file}=(.*)$")
      set(includes "${CMAKE_MATCH_1}|${include}")
    endif()
  endforeach()
  write_file("${file}" "${includes}")
  run_check(code out)
  string(FIND "${out}" "${expected}" at)
  if(code EQUAL 0 OR at EQUAL -1)
    list(APPEND failures "${file} including \"${include}\": expected a failure saying '${expected}', got:\n${out}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "the layer check misses a planted include:\n${text}")
endif()
message(STATUS "the layer check fails on every planted include")
