# SPDX-License-Identifier: MIT
# The Windows build, cross-compiled with cmake/mingw-w64-x86_64.cmake against what
# scripts/windows-deps built (VORNAK_WINDOWS_DEPS): where Qt, its host tools, libsodium and
# OpenSSL are, Windows' hardening flags, the DLLs the programs need beside them, and the
# runner that starts a Windows program of this build under Wine, for CTest and for people.
if(NOT VORNAK_WINDOWS_DEPS OR NOT EXISTS ${VORNAK_WINDOWS_DEPS}/complete)
  message(FATAL_ERROR "VORNAK_WINDOWS_DEPS must name the folder that scripts/windows-deps printed")
endif()

# Qt for Windows, whose moc, rcc, uic and lrelease are the build machine's Qt of the same version.
set(Qt6_DIR ${VORNAK_WINDOWS_DEPS}/qt/lib/cmake/Qt6)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(Qt6LinguistTools_DIR ${QT_HOST_PATH_CMAKE_DIR}/Qt6LinguistTools)
# libsodium's pkg-config file, and no other.
set(ENV{PKG_CONFIG_LIBDIR} ${VORNAK_WINDOWS_DEPS}/sodium/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# The tests' reference digests and ciphers, linked in statically.
set(OPENSSL_ROOT_DIR ${VORNAK_WINDOWS_DEPS}/openssl)
set(OPENSSL_USE_STATIC_LIBS TRUE)

# Windows' hardening: address-space layout randomisation with the full 64-bit range, and no
# execution of data (--dynamicbase --high-entropy-va --nxcompat, checked from the PE header by
# a test), the stack protector and _FORTIFY_SOURCE, whose checks live in libssp-0.dll.
# (MinGW's linker has no RELRO or bind-now: those are ELF's.)
if(VORNAK_HARDEN)
  set(VORNAK_HARDENING_FLAGS -fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    add_compile_options(-D_FORTIFY_SOURCE=2)
    list(APPEND VORNAK_HARDENING_FLAGS -D_FORTIFY_SOURCE=2)
  endif()
endif()

# Where the DLLs that the programs load are found: Qt's, libsodium's and the MinGW runtime's
# (the C++ library, libgcc, winpthreads and libssp).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(runtime_dir ${runtime_dll} DIRECTORY)
set(VORNAK_WINDOWS_DLL_DIRS ${VORNAK_WINDOWS_DEPS}/qt/bin ${VORNAK_WINDOWS_DEPS}/sodium/bin ${runtime_dir}
                            /usr/${VORNAK_MINGW_TRIPLE}/lib)

find_program(VORNAK_WINE NAMES wine wine-stable wine64 PATHS /usr/lib/wine REQUIRED DOC "Wine, which runs the tests")
find_program(VORNAK_WINESERVER NAMES wineserver wineserver-stable PATHS /usr/lib/wine REQUIRED)
find_program(VORNAK_OBJDUMP NAMES ${VORNAK_MINGW_TRIPLE}-objdump REQUIRED DOC "Reads the PE headers")

# The runner: a Wine prefix of the build's own, the DLL folders on the path, Qt's variables
# passed in. It is CTest's emulator, so each test executable runs under Wine.
set(VORNAK_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
list(JOIN VORNAK_WINDOWS_DLL_DIRS ":" VORNAK_WINDOWS_DLL_PATH)
set(VORNAK_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${VORNAK_WINE_RUN} @ONLY FILE_PERMISSIONS
               OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORNAK_WINE_RUN})
