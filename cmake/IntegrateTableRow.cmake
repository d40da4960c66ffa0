# integrate_table_row(OUT KEY ROW...) sets OUT to the row whose first word is
# KEY, as a list of its words, or to nothing when no row has it. A row is one
# string of words separated by spaces, so that a table reads one row a line.
function(integrate_table_row out key)
  set(found "")
  foreach(row IN LISTS ARGN)
    string(REGEX MATCHALL "[^ ]+" words "${row}")
    list(GET words 0 first)
    if(first STREQUAL key)
      set(found ${words})
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
