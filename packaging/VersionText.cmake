# SPDX-License-Identifier: MIT
# The version as the program file's resource writes it in text: the major number, ".",
# the minor number in two digits, ".", the revision in four digits (1.0.0.8 is "1.00.0008").

function(vornak_zero_pad out value width)
  set(padded "${value}")
  string(LENGTH "${padded}" length)
  while(length LESS width)
    string(PREPEND padded "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "${padded}" PARENT_SCOPE)
endfunction()

function(vornak_version_text out major minor revision)
  vornak_zero_pad(minor_text "${minor}" 2)
  vornak_zero_pad(revision_text "${revision}" 4)
  set(${out} "${major}.${minor_text}.${revision_text}" PARENT_SCOPE)
endfunction()
