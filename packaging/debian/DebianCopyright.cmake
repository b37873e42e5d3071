# SPDX-License-Identifier: MIT
# Writes the package's copyright file in Debian's machine-readable format from the MIT text in
# LICENSE: its copyright line becomes the Copyright field, the permission text after it the
# licence paragraph. Debian calls this licence Expat, since "MIT" names several texts.
# Usage: cmake -DLICENSE=path -DOUTPUT=path -DUPSTREAM_NAME=name [-DSOURCE=url] -P DebianCopyright.cmake
file(READ ${LICENSE} license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n(.*)$")
  message(FATAL_ERROR "${LICENSE} has no line \"Copyright (c) <year> <holder>\"")
endif()
set(holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" text)

# A continuation line begins with a space; an empty line of the text is written " .".
string(REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " text "${text}")

set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
string(APPEND copyright "Upstream-Name: ${UPSTREAM_NAME}\n")
if(SOURCE)
  string(APPEND copyright "Source: ${SOURCE}\n")
endif()
string(APPEND copyright "\nFiles: *\nCopyright: ${holder}\nLicense: Expat\n ${text}\n")
file(WRITE ${OUTPUT} "${copyright}")
