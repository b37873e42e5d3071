# SPDX-License-Identifier: MIT
# vornak_changelog_date(TEXT EPOCH_VAR DAY_VAR): the time of the latest entry of the Debian
# changelog TEXT, read from its first sign-off line (" -- Name <address>  Tue, 22 Dec 2026
# 12:00:00 +0000"), as seconds since 1970-01-01 00:00:00 UTC into EPOCH_VAR (the value of
# SOURCE_DATE_EPOCH for everything built from this release) and as its UTC day, YYYY-MM-DD,
# into DAY_VAR. A changelog without such a line is an error.
function(vornak_changelog_date text epoch_var day_var)
  string(REGEX MATCH "\n -- [^\n]*" line "\n${text}")
  set(date "([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9])")
  set(time "([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(line MATCHES ">  [A-Z][a-z][a-z], ${date} ${time}[ \t]*$")
    list(FIND months ${CMAKE_MATCH_2} month_number)
  endif()
  if(NOT month_number GREATER_EQUAL 0)
    message(FATAL_ERROR "The changelog has no sign-off line \" -- Name <address>  Day, DD Mon YYYY HH:MM:SS +HHMM\"")
  endif()
  set(day ${CMAKE_MATCH_1})
  math(EXPR month_number "${month_number} + 1")
  set(year ${CMAKE_MATCH_3})
  math(EXPR seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  math(EXPR offset "${CMAKE_MATCH_7}1 * (${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")

  # Days since 1970-01-01 in the proleptic Gregorian calendar, counted in years that begin on
  # 1 March, so that the leap day is the last day of its year; 719468 days lie between
  # 1 March of the year 0 and 1970-01-01.
  if(month_number LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month_of_year "${month_number} + 9")
  else()
    math(EXPR month_of_year "${month_number} - 3")
  endif()
  math(EXPR day_of_year "(153 * ${month_of_year} + 2) / 5 + ${day} - 1")
  math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${day_of_year} - 719468")
  math(EXPR epoch "${days} * 86400 + ${seconds} - ${offset}")

  # string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH when it is set.
  set(outer "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP utc_day "%Y-%m-%d" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${outer}")

  set(${epoch_var} ${epoch} PARENT_SCOPE)
  set(${day_var} ${utc_day} PARENT_SCOPE)
endfunction()
