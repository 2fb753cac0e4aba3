# Tests of what a packager and a desktop get: the install, the package, the metadata.
if(QUARRENDELL_GUI)
  add_test(NAME install.DesktopMetadata
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/desktop-metadata.sh
      ${CMAKE_SOURCE_DIR}/assets/${QUARRENDELL_DESKTOP_ID}.desktop
      ${CMAKE_BINARY_DIR}/${QUARRENDELL_DESKTOP_ID}.metainfo.xml
      ${CMAKE_BINARY_DIR}/icons ${CMAKE_BINARY_DIR}/screenshots)
  add_test(NAME install.AnywhereAndStart
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/install-anywhere.sh ${CMAKE_BINARY_DIR})
  add_test(NAME install.DebianPackage
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/debian-package.sh ${CMAKE_BINARY_DIR})
  add_test(NAME install.VerifyReplay
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/verify-replay.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install.AnywhereAndStart install.DebianPackage PROPERTIES TIMEOUT 300)
endif()

# The window on real desktops: openbox on Xvfb frames it as a player's window manager does.
if(QUARRENDELL_GUI)
  add_test(NAME desktop.X11Window
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/x11-window.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(desktop.X11Window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
  # A game played with the player's keys through the real window.
  add_test(NAME desktop.X11RemappedKeys
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/x11-remapped-keys.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(desktop.X11RemappedKeys PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
if(QUARRENDELL_GUI)
  # ... and a Wayland compositor, weston headless, takes its pixels as a blending one does.
  add_test(NAME desktop.Wayland
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/wayland.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(desktop.Wayland PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
