# SPDX-License-Identifier: GPL-3.0-or-later
# QUARRENDELL_SANITIZE: everything built under AddressSanitizer and UndefinedBehaviorSanitizer,
# where any report ends the program with a failure, so that a test that meets one fails.
option(QUARRENDELL_SANITIZE "Build under AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# QUARRENDELL_FUZZ: the libFuzzer programs of fuzz/ as well; it needs clang, and the sanitizers.
option(QUARRENDELL_FUZZ "Build the libFuzzer programs of fuzz/ (clang)" OFF)
if(QUARRENDELL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUARRENDELL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(QUARRENDELL_SANITIZE ON)
  # Coverage for the fuzzer in all code; only the fuzz programs link its runtime.
  add_compile_options(-fsanitize=fuzzer-no-link
    -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/coverage-ignore.txt
    -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/sanitize-ignore.txt)
endif()
if(QUARRENDELL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
