# SPDX-License-Identifier: MIT
# Debian's hardening flags for every target: a position-independent executable, the stack
# protector, _FORTIFY_SOURCE, full RELRO and bind-now, and whatever else the installed
# dpkg-buildflags adds with every hardening feature on. Where dpkg-buildflags is missing the
# same flags are named here. Optimisation and debug information stay the build type's choice.
#
# _FORTIFY_SOURCE needs optimisation, so it applies to the optimised build types only. Sanitizer
# and fuzz builds leave it out too: AddressSanitizer does not support it, whose checked
# variants of the memory functions can hide faults from the sanitizer.
#
# Sets VORNAK_HARDENING_FLAGS (compile and link flags in force, for the test that checks them)
# and VORNAK_FORTIFIED (whether _FORTIFY_SOURCE applies to this build).

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

find_program(VORNAK_DPKG_BUILDFLAGS dpkg-buildflags DOC "Debian's build flags, whose hardening flags every target gets")
if(VORNAK_DPKG_BUILDFLAGS)
  # A packager's own DEB_BUILD_MAINT_OPTIONS wins; otherwise every hardening feature is on.
  if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
  else()
    set(maint_options "hardening=+all")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
                ${VORNAK_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${VORNAK_DPKG_BUILDFLAGS} --get ${kind} failed: ${result}")
    endif()
    separate_arguments(dpkg_${kind} UNIX_COMMAND "${flags}")
  endforeach()
else()
  set(dpkg_CPPFLAGS -D_FORTIFY_SOURCE=2)
  set(dpkg_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  set(dpkg_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()

# Kept out: the optimisation level and debug information (the build type's), and the path map
# of the folder dpkg-buildflags ran in; src/CMakeLists.txt maps the source and the build folder
# for the program's own objects, and the tests keep whole paths.
set(compile_flags ${dpkg_CPPFLAGS} ${dpkg_CXXFLAGS})
list(FILTER compile_flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
set(fortify_flags ${compile_flags})
list(FILTER fortify_flags INCLUDE REGEX "^-[DU]_FORTIFY_SOURCE")
list(FILTER compile_flags EXCLUDE REGEX "^-[DU]_FORTIFY_SOURCE")

# Control-flow protection (Intel CET: indirect branch tracking and the shadow stack), which
# Debian's later releases and Ubuntu turn on by default, wherever the compiler has it for the
# target. Only the compiler marks the objects; the linker marks the program only when every
# object it links carries the marks, the C library's start files included.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fcf-protection=full VORNAK_HAS_CF_PROTECTION)
if(VORNAK_HAS_CF_PROTECTION)
  list(FILTER compile_flags EXCLUDE REGEX "^-fcf-protection")
  list(APPEND compile_flags -fcf-protection=full)
endif()

add_compile_options(${compile_flags})
add_link_options(${dpkg_LDFLAGS})
set(VORNAK_HARDENING_FLAGS ${compile_flags} ${dpkg_LDFLAGS})

set(VORNAK_FORTIFIED OFF)
if(fortify_flags AND NOT VORNAK_SANITIZE AND NOT VORNAK_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(VORNAK_FORTIFIED ON)
  add_compile_options(${fortify_flags})
  list(APPEND VORNAK_HARDENING_FLAGS ${fortify_flags})
endif()
