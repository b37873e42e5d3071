# SPDX-License-Identifier: MIT
# Checks the built PROGRAM with hardening-check (HARDENING_CHECK): position-independent, stack
# protector, full RELRO and bind-now, and control-flow protection when CF_PROTECTION is on.
#
# hardening-check sees _FORTIFY_SOURCE only through calls to the checked functions, and the
# compiler emits those only where it knows a destination's size; this program has no such call,
# so the check would fail on a fortified build too. When FORTIFIED is on, the program's own
# compile command (from COMPILE_COMMANDS, for SOURCE) compiles PROBE instead, a copy into a
# buffer of known size, and the object must call a checked function.
set(options)
if(NOT CF_PROTECTION)
  list(APPEND options --nocfprotection)
endif()
execute_process(COMMAND ${HARDENING_CHECK} --nofortify ${options} ${PROGRAM} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(SEND_ERROR "hardening-check found a protection missing from ${PROGRAM}")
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
