# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 in its posix-threads flavour, whose
# C++ runtime has std::thread and std::mutex. VORNAK_WINDOWS_DEPS, when set, is the folder
# scripts/windows-deps filled: Qt, libsodium, OpenSSL and Google Benchmark built for Windows,
# found there only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORNAK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORNAK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORNAK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VORNAK_MINGW_TRIPLE}-windres)

# The try_compile projects that CMake makes read this file again and need the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORNAK_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${VORNAK_MINGW_TRIPLE})
if(VORNAK_WINDOWS_DEPS)
  foreach(component qt sodium openssl benchmark)
    list(APPEND CMAKE_FIND_ROOT_PATH ${VORNAK_WINDOWS_DEPS}/${component})
  endforeach()
endif()
# Programs are the build machine's; headers, libraries and packages only Windows ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
