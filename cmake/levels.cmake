# The default map file, compiled from the levels written as text.
set(QUARRENDELL_LEVELS_TEXT ${CMAKE_SOURCE_DIR}/assets/levels/delvex.txt)
set(QUARRENDELL_LEVELS_MAP ${QUARRENDELL_DATA_DIR}/delvex.lvl)
add_custom_command(
  OUTPUT ${QUARRENDELL_LEVELS_MAP}
  COMMAND $<TARGET_FILE:makelevels> ${QUARRENDELL_LEVELS_TEXT} ${QUARRENDELL_LEVELS_MAP}
  DEPENDS makelevels ${QUARRENDELL_LEVELS_TEXT}
  COMMENT "Compiling delvex.lvl"
  VERBATIM)
list(APPEND QUARRENDELL_DATA_FILES ${QUARRENDELL_LEVELS_MAP})

# The jungle map file; choosing it in Game setup switches to the New Vorlum skin.
set(QUARRENDELL_VORLUM_TEXT ${CMAKE_SOURCE_DIR}/assets/levels/vorlum.txt)
set(QUARRENDELL_VORLUM_MAP ${QUARRENDELL_DATA_DIR}/vorlum.lvl)
add_custom_command(
  OUTPUT ${QUARRENDELL_VORLUM_MAP}
  COMMAND $<TARGET_FILE:makelevels> ${QUARRENDELL_VORLUM_TEXT} ${QUARRENDELL_VORLUM_MAP}
  DEPENDS makelevels ${QUARRENDELL_VORLUM_TEXT}
  COMMENT "Compiling vorlum.lvl"
  VERBATIM)
list(APPEND QUARRENDELL_DATA_FILES ${QUARRENDELL_VORLUM_MAP})

# The level tests also run the compiler on broken texts; they are made further down.
function(quarrendell_levels_test_hook)
  if(TARGET test_levels)
    target_compile_definitions(test_levels PRIVATE QUARRENDELL_MAKELEVELS="$<TARGET_FILE:makelevels>")
    add_dependencies(test_levels makelevels)
  endif()
endfunction()
cmake_language(DEFER CALL quarrendell_levels_test_hook)
