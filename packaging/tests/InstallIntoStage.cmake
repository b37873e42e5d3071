# SPDX-License-Identifier: MIT
# Installs the build tree into the empty folder STAGE (as DESTDIR) and checks that the files of
# EXPECTED_FILES are there, the scalable icon too and its PNG rendering at each of ICON_SIZES.
file(REMOVE_RECURSE ${STAGE})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install of ${BUILD_DIR} into DESTDIR ${STAGE} failed: ${result}")
endif()

string(REPLACE "|" ";" expected "${EXPECTED_FILES}")
foreach(file IN LISTS expected)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The install did not put ${file} in place")
  endif()
endforeach()

set(svg ${ICON_DIR}/scalable/apps/${ICON_NAME}.svg)
if(NOT EXISTS ${svg})
  message(FATAL_ERROR "The install did not put the scalable icon at ${svg}")
endif()

# A PNG's width and height are the two big-endian 32-bit words at byte 16.
foreach(size IN LISTS ICON_SIZES)
  set(png ${ICON_DIR}/${size}x${size}/apps/${ICON_NAME}.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "The install did not put the ${size}x${size} icon at ${png}")
  endif()
  file(READ ${png} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${png} is not a PNG file (it begins ${signature})")
  endif()
  file(READ ${png} dimensions OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${dimensions}" 0 8 width)
  string(SUBSTRING "${dimensions}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${png} is ${width}x${height}, not ${size}x${size}")
  endif()
endforeach()
