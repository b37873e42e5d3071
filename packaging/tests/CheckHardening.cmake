# SPDX-License-Identifier: MIT
# Checks each of the built PROGRAMS (separated by "|") with hardening-check (HARDENING_CHECK):
# position-independent, stack protector, full RELRO and bind-now; and, when CF_PROTECTION is
# on, control-flow protection.
#
# The linker marks a program as protected (IBT and SHSTK in its GNU property note, which
# hardening-check reads) only when every object it links carries the marks. Debian 12's C
# library ships its start files (Scrt1.o, crti.o, crtn.o) without them, so there the program
# stays unmarked however it is compiled. Forcing the mark with -z ibt -z shstk would claim a
# protection that the start files do not have, and such a program breaks where CET is enforced.
# So: every object of ours (the .o files under OBJECTS_DIR, read with READELF) must carry both
# marks, and each program must too, unless a start file that COMPILER links lacks them.
#
# hardening-check sees _FORTIFY_SOURCE only through calls to the checked functions, and the
# compiler emits those only where it knows a destination's size; this program has no such call,
# so the check would fail on a fortified build too. When FORTIFIED is on, the program's own
# compile command (from COMPILE_COMMANDS, for SOURCE) compiles PROBE instead, a copy into a
# buffer of known size, and the object must call a checked function.
string(REPLACE "|" ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${HARDENING_CHECK} --nofortify --nocfprotection ${program} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "hardening-check found a protection missing from ${program}")
  endif()
endforeach()

set(cet_marks "Properties: x86 feature: IBT, SHSTK")
function(carries_cet_marks file result_var)
  execute_process(COMMAND ${READELF} --notes ${file} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
  string(FIND "${notes}" "${cet_marks}" at)
  if(at EQUAL -1)
    set(${result_var} OFF PARENT_SCOPE)
  else()
    set(${result_var} ON PARENT_SCOPE)
  endif()
endfunction()

if(CF_PROTECTION)
  file(GLOB_RECURSE objects ${OBJECTS_DIR}/*.o)
  if(NOT objects)
    message(FATAL_ERROR "No object files under ${OBJECTS_DIR}")
  endif()
  set(unmarked)
  foreach(object IN LISTS objects)
    carries_cet_marks(${object} marked)
    if(NOT marked)
      list(APPEND unmarked ${object})
    endif()
  endforeach()
  if(unmarked)
    list(JOIN unmarked "\n  " shown)
    message(SEND_ERROR "Objects compiled without control-flow protection:\n  ${shown}")
  endif()
  list(LENGTH objects object_count)
  message(STATUS "All ${object_count} objects under ${OBJECTS_DIR} carry the marks IBT and SHSTK")

  set(unmarked_programs)
  foreach(program IN LISTS programs)
    carries_cet_marks(${program} marked)
    if(marked)
      message(STATUS "${program} is marked IBT and SHSTK")
    else()
      list(APPEND unmarked_programs ${program})
    endif()
  endforeach()
  if(unmarked_programs)
    set(unmarked_start_files)
    foreach(start_file Scrt1.o crti.o crtn.o)
      execute_process(COMMAND ${COMPILER} -print-file-name=${start_file} OUTPUT_VARIABLE path
                      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      carries_cet_marks(${path} start_file_marked)
      if(NOT start_file_marked)
        list(APPEND unmarked_start_files ${path})
      endif()
    endforeach()
    list(JOIN unmarked_programs ", " programs_shown)
    if(NOT unmarked_start_files)
      message(SEND_ERROR "Not marked IBT and SHSTK, though the C library's start files are: ${programs_shown}")
    else()
      list(JOIN unmarked_start_files ", " shown)
      message(STATUS "Not marked IBT and SHSTK, as the C library's start files lack the marks (${shown}): ${programs_shown}")
    endif()
  endif()
endif()

if(NOT FORTIFIED)
  message(STATUS "This build type does not fortify (no optimisation, or the sanitizers)")
  return()
endif()

file(READ ${COMPILE_COMMANDS} commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(command)
foreach(index RANGE ${last})
  string(JSON file GET "${commands}" ${index} file)
  if(file STREQUAL SOURCE)
    string(JSON command GET "${commands}" ${index} command)
    string(JSON directory GET "${commands}" ${index} directory)
    break()
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "${COMPILE_COMMANDS} has no command for ${SOURCE}")
endif()
if(NOT command MATCHES "-D_FORTIFY_SOURCE=[1-9]")
  message(FATAL_ERROR "${SOURCE} is compiled without _FORTIFY_SOURCE: ${command}")
endif()

get_filename_component(probe_object ${PROBE} NAME_WE)
set(probe_object ${CMAKE_CURRENT_BINARY_DIR}/${probe_object}.o)
string(REPLACE "${SOURCE}" "${PROBE}" command "${command}")
string(REGEX REPLACE " -o [^ ]+" " -o ${probe_object}" command "${command}")
execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY ${directory} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The program's compile command failed on ${PROBE}: ${command}")
endif()
execute_process(COMMAND nm --undefined-only ${probe_object} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
if(NOT symbols MATCHES "__memcpy_chk")
  message(FATAL_ERROR "With the program's compile flags a copy into a buffer of known size is not checked:
${command}")
endif()
message(STATUS "With the program's compile flags, a copy into a buffer of known size calls __memcpy_chk")
