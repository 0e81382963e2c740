# The controller part of the layer check on a small tree: it passes while only the controller's
# own source names its global (a log text that spells it out does not count) and only the layers
# above include its header, and fails, naming the file, on a planted use of the global and on a
# screen of the controller's folder including the controller.
#
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P PlantedController.cmake
set(layers common screens daily app)

function(run_check result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} "-DLAYERS=${layers}"
                          -DCONTROLLER=screens/UIControl -DCONTROLLER_GLOBAL=gUIControl -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

function(plant_tree)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/common/UIDialog.cpp "void Log(const char*);\nvoid f() { Log(\"UIControl.gUIControl.mCurrentTopDialog = \"); }\n")
  file(WRITE ${WORK}/screens/Navigator.h "#pragma once\n#include \"common/UIDialog.h\"\n")
  file(WRITE ${WORK}/screens/UILibrary.cpp "#include \"screens/Navigator.h\"\nint mgUIControlCount = 0;\n")
  file(WRITE ${WORK}/screens/UIControl.h "#pragma once\n#include \"screens/Navigator.h\"\n")
  file(WRITE ${WORK}/screens/UIControl.cpp "#include \"screens/UIControl.h\"\nUIControl* gUIControl = nullptr;\n")
  file(WRITE ${WORK}/daily/UIDaily.cpp "#include \"screens/Navigator.h\"\n")
  file(WRITE ${WORK}/app/MainScene.cpp "#include \"screens/UIControl.h\"\n")
endfunction()

plant_tree()
run_check(code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the check fails on a tree where only the controller names its global:\n${out}")
endif()

set(plants
  "daily/UIDaily.cpp|void g() { gUIControl->ShowOption() }|daily/UIDaily.cpp reaches for gUIControl"
  "screens/UILibrary.cpp|extern UIControl* gUIControl|screens/UILibrary.cpp reaches for gUIControl"
  "screens/UILibrary.cpp|#include \"screens/UIControl.h\"|screens/UILibrary.cpp includes \"screens/UIControl.h\""
  "screens/Navigator.h|#include \"./UIControl.h\"|screens/Navigator.h includes \"screens/UIControl.h\"")
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 file)
  list(GET parts 1 text)
  list(GET parts 2 expected)
  plant_tree()
  file(APPEND ${WORK}/${file} "${text}\n")
  run_check(code out)
  if(code EQUAL 0)
    message(FATAL_ERROR "the check passes with ${file} holding: ${text}\n${out}")
  endif()
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check failed without saying \"${expected}\":\n${out}")
  endif()
endforeach()
message(STATUS "the layer check fails on a planted use of the controller")
