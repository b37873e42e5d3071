# SPDX-License-Identifier: MIT
# Fails when a source file in src/ includes a header from a layer above its own. The layers,
# lowest first: the core (generator, digest, platform), save, commands, then ui and cli side
# by side; a layer may include its own headers and those of the layers below it.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckIncludeDirections.cmake
cmake_minimum_required(VERSION 3.22)
set(core generator digest platform)
set(allowed_generator ${core})
set(allowed_digest ${core})
set(allowed_platform ${core})
set(allowed_save ${core} save)
set(allowed_commands ${core} save commands)
set(allowed_ui ${core} save commands ui)
set(allowed_cli ${core} save commands cli)
set(known generator digest platform save commands ui cli)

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
  message(FATAL_ERROR "Includes that point up a layer:\n  ${shown}")
endif()
