# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped map files, each compiled from its levels written as text, each with the names
# file of its levels' names and hints beside it.
function(quarrendell_map_file name)
  set(text ${CMAKE_SOURCE_DIR}/assets/levels/${name}.txt)
  set(map ${QUARRENDELL_DATA_DIR}/${name}.lvl)
  set(names ${QUARRENDELL_DATA_DIR}/${name}.names)
  # The Russian names and hints, where the levels have them.
  set(translation ${CMAKE_SOURCE_DIR}/assets/levels/${name}.ru.txt)
  if(EXISTS ${translation})
    set(translated ${QUARRENDELL_DATA_DIR}/${name}.ru.names)
  else()
    set(translation "")
    set(translated "")
  endif()
  add_custom_command(
    OUTPUT ${map} ${names} ${translated}
    COMMAND $<TARGET_FILE:makelevels> ${text} ${map} ${translation}
    DEPENDS makelevels ${text} ${translation}
    COMMENT "Compiling ${name}.lvl"
    VERBATIM)
  set(QUARRENDELL_DATA_FILES ${QUARRENDELL_DATA_FILES} ${map} ${names} ${translated} PARENT_SCOPE)
endfunction()

quarrendell_map_file(delvex)
# The jungle map file; choosing it in Game setup switches to the New Vorlum skin.
quarrendell_map_file(vorlum)
# Twenty short levels for a new player, one rule each.
quarrendell_map_file(lessons)

# The level tests also run the compiler on broken texts; they are made further down.
function(quarrendell_levels_test_hook)
  if(TARGET test_levels)
    target_compile_definitions(test_levels PRIVATE QUARRENDELL_MAKELEVELS="$<TARGET_FILE:makelevels>")
    add_dependencies(test_levels makelevels)
  endif()
endfunction()
cmake_language(DEFER CALL quarrendell_levels_test_hook)
