# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Install layout. On Linux and other free desktops: the program under games/, the desktop entry,
# hicolor icons, AppStream metainfo, man page, licence and news, and the Debian package built
# from it with CPack, which carries a Debian copyright file and changelog instead. On Windows: see WindowsPackage.cmake. On macOS: the bundle and its licence.
include(GNUInstallDirs)

if(WIN32)
  include(cmake/WindowsPackage.cmake)
  return()
elseif(APPLE)
  install(TARGETS slidegame BUNDLE DESTINATION .)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  return()
endif()

set(SLIDEGAME_INSTALL_BINDIR "games" CACHE STRING
    "Where the program is installed, below the prefix (Debian and the FHS keep games in games/)")

set(SLIDEGAME_SCREENSHOT_URL "https://${SLIDEGAME_WEB_HOST}/town/screenshot.png" CACHE STRING
    "Address of the screenshot named in the AppStream metainfo (docs/screenshot.png, published)")
set(SLIDEGAME_BUGTRACKER_URL "https://${SLIDEGAME_WEB_HOST}/town/bugs/" CACHE STRING
    "Where players report problems, named in the AppStream metainfo")
set(SLIDEGAME_CONTACT "slidegame@${appstream_host}")
set(SLIDEGAME_MAINTAINER "The スライドゲーム developers <${SLIDEGAME_CONTACT}>")
configure_file(data/slidegame.metainfo.xml.in
               "${PROJECT_BINARY_DIR}/${SLIDEGAME_APPSTREAM_ID}.metainfo.xml" @ONLY)
configure_file(data/copyright.in "${PROJECT_BINARY_DIR}/doc/copyright" @ONLY)
configure_file(data/changelog.in "${PROJECT_BINARY_DIR}/doc/changelog" @ONLY)

# Debian keeps the man page and the changelog compressed, without a time stamp in the gzip header.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed "${PROJECT_BINARY_DIR}/doc/slidegame.6.gz" "${PROJECT_BINARY_DIR}/doc/changelog.gz")
add_custom_command(
  OUTPUT ${compressed}
  COMMAND ${GZIP_PROGRAM} -9nc "${PROJECT_SOURCE_DIR}/data/slidegame.6" > "${PROJECT_BINARY_DIR}/doc/slidegame.6.gz"
  COMMAND ${GZIP_PROGRAM} -9nc "${PROJECT_BINARY_DIR}/doc/changelog" > "${PROJECT_BINARY_DIR}/doc/changelog.gz"
  DEPENDS "${PROJECT_SOURCE_DIR}/data/slidegame.6" "${PROJECT_BINARY_DIR}/doc/changelog"
  COMMENT "Compressing the man page and the changelog")
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

# Installed as built: `cmake --install --strip`, a distribution's own tools or CPack below strip it.
install(TARGETS slidegame RUNTIME DESTINATION ${SLIDEGAME_INSTALL_BINDIR})
install(FILES data/slidegame.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icon/slidegame.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
foreach(size 64 128 256)
  install(FILES assets/icon/slidegame-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME slidegame.png)
endforeach()
install(FILES "${PROJECT_BINARY_DIR}/${SLIDEGAME_APPSTREAM_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${PROJECT_BINARY_DIR}/doc/slidegame.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME slidegame)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-tile puzzle with fifteen picture tiles")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Fifteen picture tiles numbered 1 to 15 lie on a 4 x 4 board with one empty
slot. Click a tile next to the empty slot and it slides in. Each start deals
one of three fixed opening arrangements at random; one of them can never be
solved.
.
The window has a menu to close it and a button that opens the game's web
page. The captions are in Japanese.")
set(CPACK_PACKAGE_CONTACT "${SLIDEGAME_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${SLIDEGAME_WEB_HOST}/town/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions are Japanese: without a CJK font they show as boxes. Qt's X11 platform plugin
# comes with libqt6gui6, which the library scan finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic | fonts-noto-cjk, fonts-dejavu-core")
# The button opens the web page through xdg-open; on a Wayland session without XWayland the game
# runs natively through Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_STRIP_FILES ON)
# The package's own documents replace the upstream ones, and the program loses its comment and
# note sections, as in Debian's own packages (see DebianPackage.cmake).
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DebianPackage.cmake")
set(CPACK_SLIDEGAME_DOC_DIR "${PROJECT_BINARY_DIR}/doc")
set(CPACK_SLIDEGAME_BINDIR "${SLIDEGAME_INSTALL_BINDIR}")
set(CPACK_SLIDEGAME_STRIP "${CMAKE_STRIP}")
include(CPack)
