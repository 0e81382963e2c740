# The layer check on a small tree laid out like the game's: it passes while every include points
# down, and fails, naming the file and the include, once one include points up.
#
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P PlantedInclude.cmake
set(layers engine common puzzle screens)

function(run_check result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} "-DLAYERS=${layers}" -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/engine/core/Object.h "#pragma once\n#include <string>\n")
file(WRITE ${WORK}/common/Utils.h "#pragma once\n#include \"engine/core/Object.h\"\n")
file(WRITE ${WORK}/puzzle/UIBoard.h "#pragma once\n#include \"common/Utils.h\"\n#include <vector>\n")
file(WRITE ${WORK}/puzzle/UIBoard.cpp "#include \"puzzle/UIBoard.h\"\n#include \"../common/Utils.h\"\n")
file(WRITE ${WORK}/screens/UIControl.h "#pragma once\n#include \"puzzle/UIBoard.h\"\n")

run_check(code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the check fails on a tree whose includes all point down:\n${out}")
endif()

file(APPEND ${WORK}/puzzle/UIBoard.cpp "  #  include \"screens/UIControl.h\"\n")
run_check(code out)
if(code EQUAL 0)
  message(FATAL_ERROR "the check passes with puzzle/UIBoard.cpp including screens/UIControl.h:\n${out}")
endif()
if(NOT out MATCHES "puzzle/UIBoard.cpp includes \"screens/UIControl.h\"")
  message(FATAL_ERROR "the check failed without naming the upward include:\n${out}")
endif()

# The same include written relative to the file.
file(WRITE ${WORK}/puzzle/UIBoard.cpp "#include \"puzzle/UIBoard.h\"\n#include \"../screens/UIControl.h\"\n")
run_check(code out)
if(code EQUAL 0 OR NOT out MATCHES "puzzle/UIBoard.cpp includes \"screens/UIControl.h\"")
  message(FATAL_ERROR "the check misses an upward include written as a relative path:\n${out}")
endif()
message(STATUS "the layer check fails on a planted upward include")
