# SPDX-License-Identifier: MIT
# Checks the generated Windows resource script SCRIPT: version 1.0.0.8 as numbers and as the
# text "1.00.0008", product and internal name "Vornak", and an icon that is an ICO file.
include(${VERSION_TEXT_MODULE})

function(expect_version_text major minor revision expected)
  vornak_version_text(text ${major} ${minor} ${revision})
  if(NOT text STREQUAL expected)
    message(SEND_ERROR "Version ${major}.${minor}.0.${revision} reads as \"${text}\", not \"${expected}\"")
  endif()
endfunction()
expect_version_text(1 0 8 "1.00.0008")
expect_version_text(2 15 120 "2.15.0120")
expect_version_text(3 7 12345 "3.07.12345")

if(NOT EXISTS ${SCRIPT})
  message(FATAL_ERROR "The resource script ${SCRIPT} was not generated")
endif()
file(READ ${SCRIPT} script)

function(expect_line pattern what)
  if(NOT script MATCHES "${pattern}")
    message(SEND_ERROR "${SCRIPT} lacks ${what} (no line matching ${pattern})")
  endif()
endfunction()
expect_line("\nFILEVERSION +1,0,0,8\n" "the file version 1.0.0.8")
expect_line("\nPRODUCTVERSION +1,0,0,8\n" "the product version 1.0.0.8")
expect_line("VALUE \"FileVersion\", +\"1\\.00\\.0008\\\\0\"" "the file version text 1.00.0008")
expect_line("VALUE \"ProductVersion\", +\"1\\.00\\.0008\\\\0\"" "the product version text 1.00.0008")
expect_line("VALUE \"ProductName\", +\"Vornak\\\\0\"" "the product name Vornak")
expect_line("VALUE \"InternalName\", +\"Vornak\\\\0\"" "the internal name Vornak")

if(NOT script MATCHES "\n[A-Za-z0-9_]+ +ICON +\"([^\"]+)\"")
  message(FATAL_ERROR "${SCRIPT} names no icon")
endif()
set(icon ${CMAKE_MATCH_1})
if(NOT EXISTS ${icon})
  message(FATAL_ERROR "The icon ${icon} that ${SCRIPT} names does not exist")
endif()
# An ICO file begins with a reserved 0 word and the type word 1 (little-endian).
file(READ ${icon} header LIMIT 4 HEX)
if(NOT header STREQUAL "00000100")
  message(FATAL_ERROR "The icon ${icon} is not an ICO file (it begins ${header})")
endif()
