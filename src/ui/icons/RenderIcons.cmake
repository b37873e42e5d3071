# SPDX-License-Identifier: MIT
# Renders the icon's drawings in DRAWINGS (NAME.svg, and NAME-<size>.svg for a size that has a
# drawing of its own) with librsvg's rsvg-convert into the hicolor tree OUTPUT, one PNG at each
# size of SIZES (separated by "|"): OUTPUT/<size>x<size>/apps/NAME.png. RSVG_CONVERT names the
# renderer; without it, it is looked up. A PNG from rsvg-convert carries no time, so the same
# drawing gives the same bytes.
# Run as: cmake -DDRAWINGS=<folder> -DNAME=<name> -DSIZES=<16|32|...> -DOUTPUT=<folder> -P RenderIcons.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT RSVG_CONVERT)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED DOC "librsvg's renderer, which draws the icon's PNGs")
endif()
string(REPLACE "|" ";" sizes "${SIZES}")
foreach(size IN LISTS sizes)
  set(drawing ${DRAWINGS}/${NAME}-${size}.svg)
  if(NOT EXISTS ${drawing})
    set(drawing ${DRAWINGS}/${NAME}.svg)
  endif()
  set(folder ${OUTPUT}/${size}x${size}/apps)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${folder}/${NAME}.png ${drawing}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(RELATIVE_PATH shown ${DRAWINGS} ${drawing})
  message(STATUS "${size}x${size}: ${shown}")
endforeach()
