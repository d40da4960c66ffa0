# Run by cpack for a .deb: the package must name its maintainer, from
# INTEGRATE_PACKAGE_MAINTAINER, as "Full Name <address>", in its control file
# and its changelog's sign-off. An address of the domains reserved for
# examples (example.com, example.net, example.org, anything.example) reaches
# nobody, and is refused: a made-up maintainer is worse than none.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(maintainer "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
string(CONCAT how "Name whoever answers for the package as INTEGRATE_PACKAGE_MAINTAINER=\"Full Name <address>\": "
  "in the environment of the package preset and tools/dist, or as a -D setting when configuring a build.")
if(NOT maintainer MATCHES "^[^<>@]*[^ <>@][^<>@]* <[^<>@ ]+@([^<>@ ]+\\.[^<>@ ]+)>$")
  message(FATAL_ERROR "The .deb needs its maintainer as \"Full Name <address>\"; INTEGRATE_PACKAGE_MAINTAINER is \"${maintainer}\". ${how}")
endif()
string(TOLOWER "${CMAKE_MATCH_1}" domain)
if(domain MATCHES "(^|\\.)example(\\.(com|net|org))?$")
  message(FATAL_ERROR "The .deb's maintainer \"${maintainer}\" has an example address, which reaches nobody. ${how}")
endif()
