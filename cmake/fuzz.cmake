# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz targets of fuzz/, one per reader of the game's files. Every build makes each as a
# plain program that replays its corpus once, run as a test: the seeds the build makes from the
# shipped files, and fuzz/corpus/<target> (inputs kept from fuzzing runs). With QUARRENDELL_FUZZ
# each is also built as a libFuzzer program, fuzz_<target>, which tools/fuzz.sh runs.
set(QUARRENDELL_FUZZ_TARGETS mapfile scores savegame settings shellsettings placement replayfile)
if(QUARRENDELL_SOUND)
  list(APPEND QUARRENDELL_FUZZ_TARGETS sound)
endif()
set(QUARRENDELL_FUZZ_SEEDS ${CMAKE_BINARY_DIR}/fuzz-seeds)

add_executable(makeseeds fuzz/makeseeds.cpp)
target_link_libraries(makeseeds PRIVATE quarrendell_headless)
set(seed_stamp ${QUARRENDELL_FUZZ_SEEDS}/made.stamp)
add_custom_command(OUTPUT ${seed_stamp}
  COMMAND makeseeds ${QUARRENDELL_DATA_DIR} ${QUARRENDELL_FUZZ_SEEDS}
  COMMAND ${CMAKE_COMMAND} -E touch ${seed_stamp}
  DEPENDS makeseeds quarrendell_data ${QUARRENDELL_DATA_FILES}
  COMMENT "Making the fuzz targets' seed corpora"
  VERBATIM)
add_custom_target(quarrendell_fuzz_seeds ALL DEPENDS ${seed_stamp})

foreach(target ${QUARRENDELL_FUZZ_TARGETS})
  # The map file, our own settings and the window's place need the core alone, the sounds the
# sound library; the others drive the window's logic.
  if(target STREQUAL "mapfile" OR target STREQUAL "shellsettings" OR target STREQUAL "placement")
    set(links quarrendell_core)
  elseif(target STREQUAL "sound")
    set(links quarrendell_sound)
  else()
    set(links quarrendell_headless)
  endif()
  add_executable(replay_${target} fuzz/${target}.cpp fuzz/replay.cpp)
  target_link_libraries(replay_${target} PRIVATE ${links})
  add_dependencies(replay_${target} quarrendell_fuzz_seeds)
  set(corpora ${QUARRENDELL_FUZZ_SEEDS}/${target})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/fuzz/corpus/${target})
    list(APPEND corpora ${CMAKE_SOURCE_DIR}/fuzz/corpus/${target})
  endif()
  add_test(NAME fuzz.${target}.Corpus COMMAND replay_${target} ${corpora})
  if(QUARRENDELL_FUZZ)
    add_executable(fuzz_${target} fuzz/${target}.cpp)
    target_link_libraries(fuzz_${target} PRIVATE ${links})
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_${target} quarrendell_fuzz_seeds)
  endif()
endforeach()
