# SPDX-License-Identifier: GPL-3.0-or-later
# The game's six sound effects, synthesized from the recipes in assets/sounds.
set(QUARRENDELL_SOUNDS dead drop gold good rise step)
foreach(sound ${QUARRENDELL_SOUNDS})
  set(recipe ${CMAKE_SOURCE_DIR}/assets/sounds/${sound}.txt)
  set(wave ${QUARRENDELL_DATA_DIR}/${sound}.wav)
  add_custom_command(
    OUTPUT ${wave}
    COMMAND $<TARGET_FILE:synthwav> ${recipe} ${wave}
    DEPENDS synthwav ${recipe}
    COMMENT "Synthesizing ${sound}.wav"
    VERBATIM)
  list(APPEND QUARRENDELL_DATA_FILES ${wave})
endforeach()
