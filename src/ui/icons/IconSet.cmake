# SPDX-License-Identifier: MIT
# Renders the scalable icon into PNGs at every size of VORNAK_ICON_SIZES and compiles them into
# vornak_ui as the resource folder :/vornak/icons, from which the window builds its icon. The
# same files are installed into the hicolor theme (packaging/). A PNG carries no timestamp here,
# so two builds give the same bytes.
find_program(VORNAK_RSVG_CONVERT rsvg-convert REQUIRED DOC "librsvg's renderer, which draws the icon's PNGs")

set(icon_pngs)
foreach(size IN LISTS VORNAK_ICON_SIZES)
  set(png ${VORNAK_ICON_RENDERINGS}/${size}x${size}/apps/${VORNAK_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VORNAK_ICON_RENDERINGS}/${size}x${size}/apps
      COMMAND ${VORNAK_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${VORNAK_ICON_SVG}
      DEPENDS ${VORNAK_ICON_SVG}
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()

qt_add_resources(vornak_ui vornak_icons PREFIX /vornak/icons BASE ${VORNAK_ICON_RENDERINGS} FILES ${icon_pngs})
# For renderings made from these PNGs in other folders (the Windows icon).
add_custom_target(vornak_icon_set DEPENDS ${icon_pngs})
