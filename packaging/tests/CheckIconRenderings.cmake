# SPDX-License-Identifier: MIT
# Renders the icon's drawings afresh into SCRATCH (src/ui/icons/RenderIcons.cmake) and compares
# each rendering with the kept one in RENDERINGS with ImageMagick's COMPARE: a pixel that differs
# by more than a tenth of the colour range counts, and there must be none. The tolerance lets
# another librsvg's smoothing of edges pass, not a changed drawing; after a change to a drawing,
# `make icons` renders the kept ones again.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
    COMMAND ${CMAKE_COMMAND} -DRSVG_CONVERT=${RSVG_CONVERT} -DDRAWINGS=${DRAWINGS} -DNAME=${NAME} -DSIZES=${SIZES}
            -DOUTPUT=${SCRATCH} -P ${RENDER_SCRIPT}
    COMMAND_ERROR_IS_FATAL ANY)

string(REPLACE "|" ";" sizes "${SIZES}")
foreach(size IN LISTS sizes)
  set(png ${size}x${size}/apps/${NAME}.png)
  execute_process(COMMAND ${COMPARE} -metric AE -fuzz 10% ${RENDERINGS}/${png} ${SCRATCH}/${png} null:
                  RESULT_VARIABLE result ERROR_VARIABLE differing)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "The kept ${png} is not the rendering of its drawing (${differing} pixels differ): run make icons")
  endif()
endforeach()
