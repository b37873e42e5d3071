# SPDX-License-Identifier: MIT
# Fails when a source file in src/ includes a header from a layer above its own, or from a
# sibling. The layers, lowest first: platform; generator and digest side by side; save;
# commands; then ui and cli side by side. A layer may include its own headers and those of
# the layers below it, never a sibling's.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckIncludeDirections.cmake
cmake_minimum_required(VERSION 3.22)
set(allowed_platform platform)
set(allowed_generator ${allowed_platform} generator)
set(allowed_digest ${allowed_platform} digest)
set(allowed_save ${allowed_platform} generator digest save)
set(allowed_commands ${allowed_save} commands)
set(allowed_ui ${allowed_commands} ui)
set(allowed_cli ${allowed_commands} cli)
set(known platform generator digest save commands ui cli)

set(wrong "")
foreach(layer IN LISTS known)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.h.in")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([a-z]+)/.*$" "\\1" target "${line}")
      if(target IN_LIST known AND NOT target IN_LIST allowed_${layer})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(STRIP "${line}" line)
        list(APPEND wrong "${shown}: ${line} (${layer} may not include ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong)
  list(JOIN wrong "\n  " shown)
  message(FATAL_ERROR "Includes that point up a layer or across to a sibling:\n  ${shown}")
endif()
