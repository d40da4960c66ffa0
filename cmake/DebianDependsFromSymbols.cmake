# Run by cpack for a .deb of a cross build, where dpkg-shlibdeps cannot see
# the target's libraries: Depends is libc6 at the newest glibc symbol version
# that the program requires, as the program's own version references name it
# (objdump -p). A program that needs any library beyond the C library's
# stops the packaging rather than get a Depends line that misses it.
#
# Set by the including file: integrate_program, integrate_objdump.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
execute_process(COMMAND ${integrate_objdump} -p ${integrate_program}
  OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${integrate_objdump} -p ${integrate_program} failed")
endif()

string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${dump}")
foreach(entry IN LISTS needed)
  if(NOT entry MATCHES "NEEDED +(libc\\.so\\.6|libm\\.so\\.6|ld-linux[-a-z0-9_.]*\\.so\\.[0-9]+)$")
    message(FATAL_ERROR "${integrate_program} needs a library outside the C library's package: ${entry}")
  endif()
endforeach()

string(REGEX MATCHALL "GLIBC_[0-9]+\\.[0-9.]+" versions "${dump}")
set(newest "")
foreach(version IN LISTS versions)
  string(REPLACE "GLIBC_" "" version ${version})
  if(NOT newest OR version VERSION_GREATER newest)
    set(newest ${version})
  endif()
endforeach()
if(NOT newest)
  message(FATAL_ERROR "${integrate_program} names no glibc symbol version")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${newest})")
