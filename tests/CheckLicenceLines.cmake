# SPDX-License-Identifier: MIT
# Fails when a source or build file lacks its SPDX licence line near the top.
# Run as: cmake -DSOURCE_DIR=<repository> -P CheckLicenceLines.cmake
cmake_minimum_required(VERSION 3.22)
set(patterns "*.cpp" "*.h" "*.h.in" "*.rc.in" "*.cmake" "*.cmake.in" "*.sh" "*.sh.in" "*.nsi.in" "*.py" "CMakeLists.txt")
set(folders src tests bench fuzz packaging scripts translations cmake)

set(files "")
foreach(folder IN LISTS folders)
  foreach(pattern IN LISTS patterns)
    file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/${pattern}")
    list(APPEND files ${found})
  endforeach()
endforeach()
# The scripts, whatever their names end in.
file(GLOB scripts "${SOURCE_DIR}/scripts/*")
list(APPEND files ${scripts} "${SOURCE_DIR}/CMakeLists.txt" "${SOURCE_DIR}/Makefile" "${SOURCE_DIR}/.ci/run")
list(REMOVE_DUPLICATES files)
list(FILTER files EXCLUDE REGEX "/fuzz/corpus/")

set(missing "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" head LIMIT_COUNT 2)
  if(NOT head MATCHES "SPDX-License-Identifier: MIT")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    list(APPEND missing "${shown}")
  endif()
endforeach()

if(missing)
  list(JOIN missing "\n  " shown)
  message(FATAL_ERROR "Files without the line 'SPDX-License-Identifier: MIT' at the top:\n  ${shown}")
endif()
