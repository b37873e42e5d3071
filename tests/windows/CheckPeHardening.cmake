# SPDX-License-Identifier: MIT
# Reads the PE header of PROGRAM with OBJDUMP and fails unless its DLL characteristics carry
# DYNAMIC_BASE (ASLR), HIGH_ENTROPY_VA (64-bit ASLR) and NX_COMPAT (DEP), and the image may
# be moved (no stripped relocations).
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE header RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed: ${result}")
endif()
if(NOT header MATCHES "DllCharacteristics[ \t]+([0-9a-fA-F]+)")
  message(FATAL_ERROR "${PROGRAM} has no DllCharacteristics in its PE header")
endif()
set(characteristics "0x${CMAKE_MATCH_1}")
# The bits as the PE format defines them.
foreach(flag HIGH_ENTROPY_VA:0x0020 DYNAMIC_BASE:0x0040 NX_COMPAT:0x0100)
  string(REPLACE ":" ";" pair ${flag})
  list(GET pair 0 name)
  list(GET pair 1 bit)
  math(EXPR set "${characteristics} & ${bit}")
  if(set EQUAL 0)
    message(SEND_ERROR "${PROGRAM} lacks ${name} (DllCharacteristics ${characteristics})")
  endif()
endforeach()
if(header MATCHES "Characteristics[^\n]*\n([^\n]*\n)*[^\n]*relocations stripped")
  message(SEND_ERROR "${PROGRAM} has its relocations stripped, so ASLR cannot move it")
endif()
