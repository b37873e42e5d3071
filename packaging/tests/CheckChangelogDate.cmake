# SPDX-License-Identifier: MIT
# Checks vornak_changelog_date (packaging/debian/ChangelogDate.cmake, MODULE) against GNU date
# on sign-off lines around leap days, offsets on both sides of UTC and days that change with the
# offset, and on the configured CHANGELOG against dpkg-parsechangelog (DPKG_PARSECHANGELOG),
# which also gives the EPOCH that the build uses.
include(${MODULE})

set(sign_off_dates
    "Tue, 22 Dec 2026 12:00:00 +0000"
    "Thu, 01 Jan 1970 00:00:00 +0000"
    "Thu, 29 Feb 2024 23:59:59 -0130"
    "Sat, 01 Jan 2000 00:30:00 +1400"
    "Mon, 01 Mar 2100 08:00:00 +0200"
    "Wed, 31 Dec 2036 23:59:59 -1200")
foreach(date IN LISTS sign_off_dates)
  vornak_changelog_date("vornak (1.0) unstable; urgency=medium\n\n  * A change.\n\n -- A Packager <a@example.org>  ${date}\n"
                        epoch day)
  execute_process(COMMAND date -u -d "${date}" +%s OUTPUT_VARIABLE expected_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND date -u -d "@${expected_epoch}" +%F OUTPUT_VARIABLE expected_day
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT epoch STREQUAL expected_epoch OR NOT day STREQUAL expected_day)
    message(SEND_ERROR "\"${date}\" reads as ${epoch} (${day}), not ${expected_epoch} (${expected_day})")
  endif()
endforeach()

file(READ ${CHANGELOG} changelog)
vornak_changelog_date("${changelog}" epoch day)
execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${CHANGELOG} -STimestamp OUTPUT_VARIABLE expected_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT epoch STREQUAL expected_epoch OR NOT EPOCH STREQUAL expected_epoch)
  message(SEND_ERROR "The latest entry of ${CHANGELOG} reads as ${epoch} here and the build uses ${EPOCH}; dpkg-parsechangelog gives ${expected_epoch}")
endif()
