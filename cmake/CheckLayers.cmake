# Reads the #include lines of every source and header in the layer folders and fails when a folder
# includes a folder that comes after it in LAYERS (lowest first).
#
#   cmake -DROOT=<repository> "-DLAYERS=engine;adsdk;..." -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DROOT=<dir> -DLAYERS=<a;b;...> -P CheckLayers.cmake")
endif()

set(errors "")
list(LENGTH LAYERS count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET LAYERS ${index} folder)
  file(GLOB_RECURSE files RELATIVE "${ROOT}"
    "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.inl"
    "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.c")
  foreach(file IN LISTS files)
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(path "${CMAKE_MATCH_1}")
      # "./x" and "../x" name files from the including file's folder.
      if(path MATCHES "^\\.\\.?/")
        get_filename_component(dir "${file}" DIRECTORY)
        set(path "${dir}/${path}")
      endif()
      cmake_path(NORMAL_PATH path)
      string(REGEX MATCH "^[^/]+" top "${path}")
      list(FIND LAYERS "${top}" above)
      if(above GREATER index)
        list(APPEND errors "${file} includes \"${path}\": ${folder}/ is below ${top}/")
      endif()
    endforeach()
  endforeach()
endforeach()

list(JOIN LAYERS " <- " order)
if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Layer order ${order} broken:\n  ${text}")
endif()
message(STATUS "Layer order ${order} holds")
