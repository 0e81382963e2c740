# Reads the #include lines of every source and header of the layers and fails when a file includes
# a layer that comes after its own in LAYERS, or a peer of its own layer.
#
#   cmake -DROOT=<repository> "-DLAYERS=engine/core;engine/io;engine/audio|engine/render;..." -P CheckLayers.cmake
#
# LAYERS is lowest first. Each entry is a folder of the repository, or several folders joined by
# "|": peers of one rank, which may include the ranks below them but not each other. A file belongs
# to the layer whose folder is the longest start of its path (engine/platform/sdl/ before
# engine/platform/), and every source under the top folders of the layers (engine/, tools/, ...)
# must belong to one.
#
# An include is read as a file of the repository: relative to the including file when written
# "./x" or "../x", else from the repository root, else from a layer folder that is an include root
# of its own (tools/lowpoly exports "lowpoly/..."). One that names no file of the repository and no
# layer folder is a system or library header and is not checked.
#
# With -DCONTROLLER=<folder/Class> -DCONTROLLER_GLOBAL=<name> it also fails when a file other than
# the controller's own source names the controller's global, or when another file of the
# controller's folder includes the controller's header: the controller hands its rooms to the
# screens, and sits above them.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DROOT=<dir> -DLAYERS=<a;b|c;...> -P CheckLayers.cmake")
endif()

set(folders "")
set(rank 0)
set(tops "")
foreach(entry IN LISTS LAYERS)
  string(REPLACE "|" ";" peers "${entry}")
  foreach(folder IN LISTS peers)
    list(APPEND folders "${folder}")
    set(rank_of_${folder} ${rank})
    string(REGEX MATCH "^[^/]+" top "${folder}")
    list(APPEND tops "${top}")
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
list(REMOVE_DUPLICATES tops)

# The names of the sub-folders of each layer folder: an include that starts with one of them may
# be written from that folder as an include root.
set(root_children "")
foreach(folder IN LISTS folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${ROOT}/${folder}" "${ROOT}/${folder}/*")
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${ROOT}/${folder}/${child}")
      list(APPEND root_children "${child}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES root_children)

# The layer folder a repository path belongs to ("" for none).
function(layer_of path out)
  set(best "")
  set(best_length 0)
  foreach(folder IN LISTS folders)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0)
      string(LENGTH "${folder}" length)
      if(length GREATER best_length)
        set(best "${folder}")
        set(best_length ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The repository path an include names, as it is found when compiling.
function(resolve include file out)
  if(include MATCHES "^\\.\\.?/")
    get_filename_component(dir "${file}" DIRECTORY)
    set(path "${dir}/${include}")
    cmake_path(NORMAL_PATH path)
    set(${out} "${path}" PARENT_SCOPE)
    return()
  endif()
  if(DEFINED resolved_${include})
    set(${out} "${resolved_${include}}" PARENT_SCOPE)
    return()
  endif()
  set(path "${include}")
  if(NOT EXISTS "${ROOT}/${include}")
    string(REGEX MATCH "^[^/]+" first "${include}")
    if(first IN_LIST root_children)
      foreach(folder IN LISTS folders)
        if(EXISTS "${ROOT}/${folder}/${include}")
          set(path "${folder}/${include}")
          break()
        endif()
      endforeach()
    endif()
  endif()
  set(resolved_${include} "${path}" PARENT_SCOPE)
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(errors "")
foreach(top IN LISTS tops)
  file(GLOB_RECURSE files RELATIVE "${ROOT}"
    "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.inl"
    "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.cc" "${ROOT}/${top}/*.c")
  foreach(file IN LISTS files)
    layer_of("${file}" own)
    if(own STREQUAL "")
      list(APPEND errors "${file} is in no layer")
      continue()
    endif()
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      resolve("${CMAKE_MATCH_1}" "${file}" path)
      layer_of("${path}" other)
      if(other STREQUAL "" OR other STREQUAL own)
        continue()
      endif()
      if(rank_of_${other} GREATER rank_of_${own})
        list(APPEND errors "${file} includes \"${path}\": ${own}/ is below ${other}/")
      elseif(rank_of_${other} EQUAL rank_of_${own})
        list(APPEND errors "${file} includes \"${path}\": ${own}/ and ${other}/ are peers")
      endif()
    endforeach()
  endforeach()
endforeach()

if(CONTROLLER)
  get_filename_component(controller_folder "${CONTROLLER}" DIRECTORY)
  foreach(top IN LISTS tops)
    file(GLOB_RECURSE files RELATIVE "${ROOT}"
      "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.inl"
      "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.cc" "${ROOT}/${top}/*.c")
    foreach(file IN LISTS files)
      if(file STREQUAL "${CONTROLLER}.cpp")
        continue()
      endif()
      if(CONTROLLER_GLOBAL)
        # The name itself, not a part of a longer one or of a dotted log text.
        file(STRINGS "${ROOT}/${file}" uses REGEX "(^|[^.A-Za-z0-9_])${CONTROLLER_GLOBAL}([^A-Za-z0-9_]|$)")
        if(uses)
          list(APPEND errors "${file} reaches for ${CONTROLLER_GLOBAL}: hand it what it needs")
        endif()
      endif()
      get_filename_component(dir "${file}" DIRECTORY)
      if(NOT dir STREQUAL controller_folder OR file STREQUAL "${CONTROLLER}.h")
        continue()
      endif()
      file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS includes)
        if(NOT line MATCHES "[<\"]([^>\"]+)[>\"]")
          continue()
        endif()
        resolve("${CMAKE_MATCH_1}" "${file}" path)
        if(path STREQUAL "${CONTROLLER}.h")
          list(APPEND errors "${file} includes \"${path}\": ${controller_folder}/ has its controller above it")
        endif()
      endforeach()
    endforeach()
  endforeach()
endif()

list(JOIN LAYERS " <- " order)
if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Layer order ${order} broken:\n  ${text}")
endif()
message(STATUS "Layer order ${order} holds")
