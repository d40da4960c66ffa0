# Run by cpack for a .deb of a cross build, where dpkg-shlibdeps cannot see
# the target's libraries: Depends names the Debian package of each library
# the program needs, at the newest symbol version that the program requires
# of it, as its version references say (objdump -p). A library that is not
# in the table stops the packaging rather than get a Depends line that
# misses it.
#
# Set by the including file: integrate_program, integrate_objdump.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/IntegrateTableRow.cmake)

# library file, its Debian package, the prefix of its symbol versions
set(known_libraries
  "libc.so.6 libc6 GLIBC_"
  "libm.so.6 libc6 GLIBC_"
  "libgcc_s.so.1 libgcc-s1 GCC_")

execute_process(COMMAND ${integrate_objdump} -p ${integrate_program}
  OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${integrate_objdump} -p ${integrate_program} failed")
endif()

# The newest required version of each package, in newest_<package>.
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${dump}")
string(REGEX MATCHALL "required from [^:]+:(\n +0x[^\n]+)+" references "${dump}")
set(packages "")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE "NEEDED +" "" library "${entry}")
  if(library MATCHES "^ld-linux")
    continue()  # the loader comes with libc6
  endif()
  integrate_table_row(row "${library}" ${known_libraries})
  if(NOT row)
    message(FATAL_ERROR "${integrate_program} needs ${library}, whose Debian package is not known here")
  endif()
  list(GET row 1 package)
  list(GET row 2 prefix)
  list(APPEND packages ${package})
  foreach(block IN LISTS references)
    if(block MATCHES "^required from ${library}:")
      string(REGEX MATCHALL "${prefix}[0-9]+(\\.[0-9]+)*" versions "${block}")
      foreach(version IN LISTS versions)
        string(REPLACE "${prefix}" "" version "${version}")
        if(NOT newest_${package} OR version VERSION_GREATER newest_${package})
          set(newest_${package} ${version})
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES packages)
set(depends "")
foreach(package IN LISTS packages)
  if(newest_${package})
    list(APPEND depends "${package} (>= ${newest_${package}})")
  else()
    list(APPEND depends "${package}")
  endif()
endforeach()
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
