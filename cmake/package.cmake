# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder, or the build's `package` target.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarrendell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade puzzle game: dig, climb and take every treasure")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The hero runs over brick and concrete, climbs ladders and hangs from ropes,
takes every treasure of a level and escapes through the exit that then
opens. Enemies chase him; he digs the brick under his feet to trap them.
.
A level editor, two map files with their high scores, a saved game, three
skins, English and Russian, sound effects and an adjustable speed.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUARRENDELL_MAINTAINER}")
# The libraries the program links come from dpkg-shlibdeps; Qt's window-system plugins are
# loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian keeps the commands of games in /usr/games; the launcher finds the program from there
# just as from bin/, one folder below the prefix.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package-games.cmake)
include(CPack)
