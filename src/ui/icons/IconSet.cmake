# SPDX-License-Identifier: MIT
# Compiles the icon's renderings at every size of VORNAK_ICON_SIZES into vornak_ui as the
# resource folder :/vornak/icons, from which the window builds its icon. The renderings are kept
# beside the drawings, in hicolor's layout (VORNAK_ICON_RENDERINGS), so that the program builds
# without a renderer, on Windows too; the packaging checks render the drawings afresh and compare,
# and the `icons` target (make icons) renders them again after a drawing changed.
set(icon_pngs)
foreach(size IN LISTS VORNAK_ICON_SIZES)
  list(APPEND icon_pngs ${VORNAK_ICON_RENDERINGS}/${size}x${size}/apps/${VORNAK_APP_ID}.png)
endforeach()
qt_add_resources(vornak_ui vornak_icons PREFIX /vornak/icons BASE ${VORNAK_ICON_RENDERINGS} FILES ${icon_pngs}
                 OPTIONS ${VORNAK_RCC_OPTIONS})

string(JOIN "|" icon_sizes ${VORNAK_ICON_SIZES})
add_custom_target(icons
    COMMAND ${CMAKE_COMMAND} -DDRAWINGS=${VORNAK_ICON_DRAWINGS} -DNAME=${VORNAK_APP_ID} -DSIZES=${icon_sizes}
            -DOUTPUT=${VORNAK_ICON_RENDERINGS} -P ${CMAKE_CURRENT_LIST_DIR}/RenderIcons.cmake
    COMMENT "Rendering the icon's drawings into ${VORNAK_ICON_RENDERINGS}"
    VERBATIM)
