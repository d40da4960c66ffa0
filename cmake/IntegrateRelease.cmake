# The release that this tree is: NEWS's first entry, which must be for the
# project's version. An entry is a heading line, an empty line and the
# changes as Debian changelog items ("  * ..." lines, continued by lines that
# start with four spaces):
#
#   integrate VERSION (YYYY-MM-DD)
#
# Sets INTEGRATE_RELEASE_DATE (YYYY-MM-DD, for the manual page),
# INTEGRATE_RELEASE_DATE_RFC2822 and INTEGRATE_RELEASE_CHANGES (the entry's
# items), for the Debian changelog.
file(READ ${PROJECT_SOURCE_DIR}/NEWS news)
string(REGEX MATCH "^[^\n]*" heading "${news}")
set(date_pattern "([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])")
if(NOT heading MATCHES "^integrate ([^ ]+) \\(${date_pattern}\\)$")
  message(FATAL_ERROR "NEWS must begin with a line \"integrate VERSION (YYYY-MM-DD)\", not \"${heading}\"")
endif()
set(news_version ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_2})
set(month_digits ${CMAKE_MATCH_3})
set(day_digits ${CMAKE_MATCH_4})
if(NOT news_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS begins with integrate ${news_version}, but the project is ${PROJECT_VERSION}: "
    "put an entry for ${PROJECT_VERSION}, saying what changed, at the top of NEWS")
endif()
set(INTEGRATE_RELEASE_DATE "${year}-${month_digits}-${day_digits}")
math(EXPR month "1${month_digits} - 100")  # without the leading zero
math(EXPR day "1${day_digits} - 100")

# The day of the week (Sakamoto's method; 0 is Sunday), which RFC 2822 names.
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR index "${month} - 1")
list(GET month_offsets ${index} offset)
set(y ${year})
if(month LESS 3)
  math(EXPR y "${year} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
set(day_names Sun Mon Tue Wed Thu Fri Sat)
list(GET day_names ${weekday} weekday_name)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET month_names ${index} month_name)
set(INTEGRATE_RELEASE_DATE_RFC2822 "${weekday_name}, ${day_digits} ${month_name} ${year} 12:00:00 +0000")

# The items: from the line after the heading's empty line to the next heading.
string(LENGTH "${heading}\n\n" start)
string(SUBSTRING "${news}" ${start} -1 items)
string(FIND "${items}" "\nintegrate " next)
if(next GREATER -1)
  string(SUBSTRING "${items}" 0 ${next} items)
endif()
string(REGEX REPLACE "\n+$" "" INTEGRATE_RELEASE_CHANGES "${items}")
