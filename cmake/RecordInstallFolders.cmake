# Run at the start of an install: lists each folder that the install is about
# to make in a file beside its manifest (install_folders.txt beside
# install_manifest.txt), so that tools/uninstall removes those folders again
# once they are empty, and no folder that was there before. The folders that
# an earlier install to the same place made stay listed.
#
# It then makes those folders, rwxr-xr-x: CMake's own would have the mode
# that the umask leaves (rwx------ under umask 077), whatever
# CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS says.
#
# Set by the including code: integrate_destinations (the install's
# folders, relative to the prefix or absolute), integrate_build_dir.
set(record "${integrate_build_dir}/install_folders.txt")
if(CMAKE_INSTALL_COMPONENT)
  set(record "${integrate_build_dir}/install_folders_${CMAKE_INSTALL_COMPONENT}.txt")
endif()
set(made "")
set(new "")
if(EXISTS "${record}")
  file(STRINGS "${record}" made)
endif()
foreach(folder IN LISTS integrate_destinations)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  set(folder "$ENV{DESTDIR}${folder}")
  while(NOT EXISTS "${folder}")
    list(APPEND made "${folder}")
    list(APPEND new "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES new)
list(SORT new)  # each folder after the one that holds it
foreach(folder IN LISTS new)
  file(MAKE_DIRECTORY "${folder}")
  file(CHMOD "${folder}" DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE "${record}" "${text}\n")
