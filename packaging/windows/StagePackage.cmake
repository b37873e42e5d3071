# SPDX-License-Identifier: MIT
# Lays out the portable program folder STAGE: the PROGRAMS, every DLL they and the Qt plugins
# load that is found in DLL_DIRS (read from their PE import tables with OBJDUMP, recursively;
# what is not found there is Windows' own), the platform plugin and the style in their folders,
# Qt's translations of the standard buttons and dialogs, and qt.conf, which tells Qt that its
# plugins and translations lie beside the program. Also writes the NSIS lists of files to
# install and to remove, INSTALL_LIST and UNINSTALL_LIST.
cmake_minimum_required(VERSION 3.22)
foreach(required STAGE PROGRAMS DLL_DIRS QT_PLUGINS QT_TRANSLATIONS OBJDUMP STRIP INSTALL_LIST UNINSTALL_LIST)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "StagePackage.cmake needs -D${required}=")
  endif()
endforeach()
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
string(REPLACE "|" ";" DLL_DIRS "${DLL_DIRS}")
string(REPLACE "|" ";" LANGUAGES "${LANGUAGES}")

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/platforms ${STAGE}/styles ${STAGE}/translations)

# The plugins the window needs: Windows' platform integration and its native style.
set(binaries ${PROGRAMS})
file(COPY ${QT_PLUGINS}/platforms/qwindows.dll DESTINATION ${STAGE}/platforms)
file(COPY ${QT_PLUGINS}/styles/qwindowsvistastyle.dll DESTINATION ${STAGE}/styles)
list(APPEND binaries ${STAGE}/platforms/qwindows.dll ${STAGE}/styles/qwindowsvistastyle.dll)
foreach(program IN LISTS PROGRAMS)
  file(COPY ${program} DESTINATION ${STAGE})
endforeach()

# Breadth first through the import tables; each DLL is copied once.
set(copied "")
set(pending ${binaries})
while(pending)
  list(POP_FRONT pending binary)
  execute_process(COMMAND ${OBJDUMP} -p ${binary} OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${header}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "DLL Name: " "" name "${import}")
    string(TOLOWER "${name}" key)
    if(key IN_LIST copied)
      continue()
    endif()
    foreach(dir IN LISTS DLL_DIRS)
      if(EXISTS ${dir}/${name})
        file(COPY ${dir}/${name} DESTINATION ${STAGE})
        list(APPEND copied ${key})
        list(APPEND pending ${STAGE}/${name})
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

# Qt's own translations of its standard buttons and dialogs, for the program's languages.
foreach(language IN LISTS LANGUAGES)
  file(COPY ${QT_TRANSLATIONS}/qtbase_${language}.qm DESTINATION ${STAGE}/translations)
endforeach()
file(WRITE ${STAGE}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")

# No debug information in what is shipped.
file(GLOB_RECURSE shipped_binaries ${STAGE}/*.exe ${STAGE}/*.dll)
foreach(binary IN LISTS shipped_binaries)
  execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The installer's lists: every file and folder by its place under the installation folder.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
set(install_lines "")
set(uninstall_lines "")
set(folders "")
foreach(file IN LISTS files)
  get_filename_component(folder ${file} DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND install_lines "SetOutPath \"$INSTDIR\\${windows_folder}\"\nFile \"/oname=$INSTDIR\\${windows_file}\" \"${STAGE}/${file}\"\n")
  string(APPEND uninstall_lines "Delete \"$INSTDIR\\${windows_file}\"\n")
  if(folder AND NOT folder IN_LIST folders)
    list(APPEND folders ${folder})
  endif()
endforeach()
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND uninstall_lines "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
file(WRITE ${INSTALL_LIST} "${install_lines}")
file(WRITE ${UNINSTALL_LIST} "${uninstall_lines}")
