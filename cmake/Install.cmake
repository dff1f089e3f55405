# Install layout (bin/, the desktop entry, the hicolor icon, AppStream metainfo) and the Debian
# package built from it with CPack.
include(GNUInstallDirs)

# The AppStream id is the web host reversed, without "www.", then the program's name.
string(REGEX REPLACE "^www\\." "" appstream_host "${SLIDEGAME_WEB_HOST}")
string(REPLACE "." ";" appstream_parts "${appstream_host}")
list(REVERSE appstream_parts)
list(JOIN appstream_parts "." appstream_prefix)
set(SLIDEGAME_APPSTREAM_ID "${appstream_prefix}.slidegame")
set(SLIDEGAME_SCREENSHOT_URL "https://${SLIDEGAME_WEB_HOST}/town/screenshot.png" CACHE STRING
    "Address of the screenshot named in the AppStream metainfo (docs/screenshot.png, published)")
configure_file(data/slidegame.metainfo.xml.in
               "${PROJECT_BINARY_DIR}/${SLIDEGAME_APPSTREAM_ID}.metainfo.xml" @ONLY)

install(TARGETS slidegame RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/slidegame.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icon/slidegame.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES "${PROJECT_BINARY_DIR}/${SLIDEGAME_APPSTREAM_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME slidegame)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sliding-tile puzzle with fifteen picture tiles")
set(CPACK_PACKAGE_CONTACT "Slide Game developers <slidegame@${appstream_host}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions are Japanese: without a CJK font they show as boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic | fonts-noto-cjk, fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
