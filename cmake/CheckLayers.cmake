# Reads the #include lines of every source and header in the layer folders and fails when a folder
# includes a folder that comes after it in LAYERS (lowest first).
#
#   cmake -DROOT=<repository> "-DLAYERS=engine;adsdk;..." [-DMENDING=<file>] -P CheckLayers.cmake
#
# MENDING names a file of upward includes that are known and being taken out, one
# "<file> -> <include>" a line; each must still be there, so the list can only shrink.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DROOT=<dir> -DLAYERS=<a;b;...> [-DMENDING=<file>] -P CheckLayers.cmake")
endif()

set(mending "")
if(MENDING AND EXISTS "${MENDING}")
  file(STRINGS "${MENDING}" lines)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]*->[ \t]*" " -> " line "${line}")
    list(APPEND mending "${line}")
  endforeach()
endif()

set(errors "")
set(seen_mending "")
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
        set(entry "${file} -> ${path}")
        if(entry IN_LIST mending)
          list(APPEND seen_mending "${entry}")
        else()
          list(APPEND errors "${file} includes \"${path}\": ${folder}/ is below ${top}/")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(entry IN LISTS mending)
  if(NOT entry IN_LIST seen_mending)
    list(APPEND errors "${MENDING} lists \"${entry}\", which is gone: take it off the list")
  endif()
endforeach()

if(errors)
  list(JOIN LAYERS " <- " order)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Layer order ${order} broken:\n  ${text}")
endif()
list(LENGTH seen_mending still)
message(STATUS "Layer order holds (${still} known upward includes still to take out)")
