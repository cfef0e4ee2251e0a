# SPDX-License-Identifier: MIT
# The user guide that ships inside the program is the "Using the editor" section of the
# README, so the two cannot drift apart. The build reads the README again when it changes.
function(qor_make_user_guide readme output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
  file(READ ${readme} text)
  set(heading "## Using the editor\n")
  string(FIND "${text}" "\n${heading}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${readme} has no \"${heading}\" section for the user guide")
  endif()
  string(LENGTH "\n${heading}" heading_length)
  math(EXPR start "${start} + ${heading_length}")
  string(SUBSTRING "${text}" ${start} -1 section)
  # The section ends where the next one of the same level begins.
  string(FIND "${section}" "\n## " end)
  if(NOT end EQUAL -1)
    string(SUBSTRING "${section}" 0 ${end} section)
  endif()
  string(STRIP "${section}" section)
  file(CONFIGURE OUTPUT ${output} CONTENT "# Skarnhold Map Editor User Guide\n\n${section}\n" @ONLY)
endfunction()
