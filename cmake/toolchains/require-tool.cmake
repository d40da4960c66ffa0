# Stops the configuration with the Debian package to install when a tool that
# a cross build needs is missing.
function(integrate_require_tool tool package)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} was not found. Install it: sudo apt-get install ${package}")
  endif()
endfunction()
