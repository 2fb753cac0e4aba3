# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of what a packager and a desktop get: the install, the package, the metadata.
if(QUARRENDELL_GUI)
  add_test(NAME install.DesktopMetadata
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/desktop-metadata.sh
      ${CMAKE_SOURCE_DIR}/assets/${QUARRENDELL_DESKTOP_ID}.desktop
      ${CMAKE_BINARY_DIR}/${QUARRENDELL_DESKTOP_ID}.metainfo.xml
      ${CMAKE_BINARY_DIR}/icons ${CMAKE_BINARY_DIR}/screenshots $<TARGET_FILE:shotpixels>)
  add_test(NAME install.AnywhereAndStart
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/install-anywhere.sh ${CMAKE_BINARY_DIR})
  add_test(NAME install.DebianPackage
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/debian-package.sh ${CMAKE_BINARY_DIR})
  add_test(NAME install.VerifyReplay
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/verify-replay.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install.AnywhereAndStart install.DebianPackage PROPERTIES TIMEOUT 300)
  add_test(NAME install.Licence COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/licence.sh ${CMAKE_SOURCE_DIR})
  # The source package, built whole with its tests as a distribution builds it: a build of its
  # own, so the sanitized suite leaves it to the plain one.
  if(NOT QUARRENDELL_SANITIZE)
    add_test(NAME install.DebianSourcePackage
      COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/debian-source-package.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    set_tests_properties(install.DebianSourcePackage PROPERTIES TIMEOUT 1500 SKIP_RETURN_CODE 77)
  endif()
endif()

# The window on real desktops: openbox on Xvfb frames it as a player's window manager does.
# They look at the desktop, not at memory, and the window systems' own libraries are no
# business of the sanitizers: the sanitized build leaves them out.
if(QUARRENDELL_GUI AND NOT QUARRENDELL_SANITIZE)
  add_test(NAME desktop.X11Window
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/x11-window.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(desktop.X11Window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
  # A game played with the player's keys through the real window.
  add_test(NAME desktop.X11RemappedKeys
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/x11-remapped-keys.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(desktop.X11RemappedKeys PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
if(QUARRENDELL_GUI AND NOT QUARRENDELL_SANITIZE)
  # ... and a Wayland compositor, weston headless, takes its pixels as a blending one does.
  add_test(NAME desktop.Wayland
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/wayland.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(desktop.Wayland PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# The package build (debian/rules) leaves out what needs tools beyond the build's own: the
# packaging tools, AppStream, window systems. They carry the label "system".
get_directory_property(all_tests TESTS)
foreach(t ${all_tests})
  if(t MATCHES "^(install|desktop)[.]")
    set_property(TEST ${t} APPEND PROPERTY LABELS system)
  endif()
endforeach()
