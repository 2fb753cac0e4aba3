# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` lays out, in the GNU layout under any prefix, also one given only at
# install time: the launcher finds the program and the data from its own place.
# Debian names the documentation folder after the package, in lower case.
if(NOT CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR share/doc/quarrendell)
endif()
include(GNUInstallDirs)

set(QUARRENDELL_DESKTOP_ID org.quarrendell.Quarrendell)
set(QUARRENDELL_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/quarrendell)
set(QUARRENDELL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/quarrendell)

# A path from one install folder to another: relative when both are, so that the tree can be
# moved; absolute when the builder fixed a folder outright.
function(quarrendell_path_from from to out)
  if(IS_ABSOLUTE "${from}" OR IS_ABSOLUTE "${to}")
    cmake_path(ABSOLUTE_PATH to BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE path)
  else()
    file(RELATIVE_PATH path "/${from}" "/${to}")
    set(path "${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

quarrendell_path_from(${CMAKE_INSTALL_BINDIR} ${QUARRENDELL_GAME_DIR}/quarrendell QUARRENDELL_LAUNCH_GAME)
quarrendell_path_from(${CMAKE_INSTALL_BINDIR} ${QUARRENDELL_SHARE_DIR} QUARRENDELL_LAUNCH_SHARE)
quarrendell_path_from(${QUARRENDELL_GAME_DIR} ${CMAKE_INSTALL_DOCDIR}/manual.html QUARRENDELL_INSTALLED_MANUAL)
configure_file(cmake/quarrendell-launch.in ${CMAKE_BINARY_DIR}/quarrendell-launch @ONLY)

# The manual: the README as a web page, beside the program in the build tree.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/manual.html
  COMMAND $<TARGET_FILE:mdhtml> ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/manual.html "Quarrendell"
  DEPENDS mdhtml ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Writing the manual from the README"
  VERBATIM)
add_custom_target(quarrendell_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/manual.html)

# The icon at every size a desktop asks for, drawn from the artwork.
set(QUARRENDELL_ICON_SIZES 16 32 48 64 128 256)
set(icon_files "")
foreach(size ${QUARRENDELL_ICON_SIZES})
  list(APPEND icon_files ${CMAKE_BINARY_DIR}/icons/quarrendell-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  COMMAND $<TARGET_FILE:dumpart> --icons ${CMAKE_BINARY_DIR}/icons
  DEPENDS dumpart
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(quarrendell_icon ALL DEPENDS ${icon_files})

# The manual page, compressed without a time stamp, as Debian wants it.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/quarrendell.6.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/assets/quarrendell.6 > ${CMAKE_BINARY_DIR}/quarrendell.6.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/quarrendell.6)
add_custom_target(quarrendell_manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/quarrendell.6.gz)

# Who made the package, as Debian's own tools take it (DEBFULLNAME, DEBEMAIL). The game has no
# mail address of its own, so without them the field names the team at a reserved name that
# never resolves, rather than an address someone might own.
if(NOT DEFINED QUARRENDELL_MAINTAINER)
  set(name "The Quarrendell team")
  set(mail "team@quarrendell.invalid")
  if(DEFINED ENV{DEBFULLNAME})
    set(name "$ENV{DEBFULLNAME}")
  endif()
  if(DEFINED ENV{DEBEMAIL})
    set(mail "$ENV{DEBEMAIL}")
  endif()
  set(QUARRENDELL_MAINTAINER "${name} <${mail}>")
endif()
configure_file(assets/package/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/changelog)
add_custom_target(quarrendell_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)

# AppStream wants web addresses for screenshots. The game has no web home yet, so the default
# is a name reserved never to resolve; give the real folder when the screenshots are published.
set(QUARRENDELL_SCREENSHOT_URL "https://quarrendell.invalid/screenshots/${PROJECT_VERSION}"
  CACHE STRING "Web folder where the screenshots of this release are published")
configure_file(assets/${QUARRENDELL_DESKTOP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${QUARRENDELL_DESKTOP_ID}.metainfo.xml @ONLY)

if(QUARRENDELL_GUI)
  target_compile_definitions(quarrendell PRIVATE
    QUARRENDELL_VERSION="${PROJECT_VERSION}"
    QUARRENDELL_DESKTOP_ID="${QUARRENDELL_DESKTOP_ID}"
    QUARRENDELL_INSTALLED_MANUAL="${QUARRENDELL_INSTALLED_MANUAL}")
  # The About box links the manual, so the game is not built without it.
  add_dependencies(quarrendell quarrendell_manual)

  # The screenshots named in the metadata, taken from the real game on the offscreen platform.
  add_executable(takeshots tools/screenshots/takeshots.cpp)
  target_link_libraries(takeshots PRIVATE quarrendell_qt)
  set(shot_files "")
  foreach(shot play jungle editor)
    list(APPEND shot_files ${CMAKE_BINARY_DIR}/screenshots/quarrendell-${shot}.png)
  endforeach()
  add_custom_command(OUTPUT ${shot_files}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
            $<TARGET_FILE:takeshots> ${QUARRENDELL_DATA_DIR} ${CMAKE_BINARY_DIR}/screenshots
    DEPENDS takeshots quarrendell_data ${QUARRENDELL_DATA_FILES}
    COMMENT "Taking the screenshots from the game"
    VERBATIM)
  add_custom_target(quarrendell_screenshots ALL DEPENDS ${shot_files})
  # What a screenshot of a real desktop shows, for the Wayland check.
  add_executable(shotpixels tools/screenshots/shotpixels.cpp)
  target_link_libraries(shotpixels PRIVATE Qt6::Gui)

  install(TARGETS quarrendell RUNTIME DESTINATION ${QUARRENDELL_GAME_DIR})
  install(PROGRAMS ${CMAKE_BINARY_DIR}/quarrendell-launch DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME quarrendell)
endif()

install(DIRECTORY ${QUARRENDELL_DATA_DIR}/ DESTINATION ${QUARRENDELL_SHARE_DIR})
# The package's word to lintian on the game's Windows-1251 texts.
install(FILES debian/quarrendell.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME quarrendell)
install(FILES assets/${QUARRENDELL_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${QUARRENDELL_DESKTOP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${QUARRENDELL_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/quarrendell-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quarrendell.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/quarrendell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/manual.html ${CMAKE_BINARY_DIR}/changelog.gz debian/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
