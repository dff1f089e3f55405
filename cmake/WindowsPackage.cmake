# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Windows layout and packages: the program with the Qt and compiler runtime DLLs and the
# platform plugin beside it (a folder that runs where it is unpacked), as a zip and as an NSIS
# installer with a Start-menu shortcut and an uninstaller.
install(TARGETS slidegame RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)

# The compiler's runtime, which the Qt libraries and the program link to.
if(MINGW)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
      message(FATAL_ERROR "The compiler's ${dll} was not found; the package would not start")
    endif()
    install(FILES "${path}" DESTINATION .)
  endforeach()
endif()

install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
# The licences of what is shipped beside or inside the program: Qt's DLLs (LGPL 3, which builds
# on the GPL 3) and libjpeg-turbo, linked in.
foreach(licence LGPL-3 GPL-3)
  install(FILES /usr/share/common-licenses/${licence} DESTINATION licences RENAME Qt-${licence}.txt)
endforeach()
get_filename_component(jpeg_prefix "${JPEG_INCLUDE_DIR}" DIRECTORY)
install(FILES "${jpeg_prefix}/share/doc/libjpeg-turbo/LICENSE.md" DESTINATION licences
        RENAME libjpeg-turbo-LICENSE.txt)
install(FILES "${jpeg_prefix}/share/doc/libjpeg-turbo/README.ijg" DESTINATION licences
        RENAME libjpeg-README-ijg.txt)
configure_file(data/README-windows.txt.in "${PROJECT_BINARY_DIR}/README.txt" @ONLY NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_BINARY_DIR}/README.txt" DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME slidegame)
set(CPACK_PACKAGE_VENDOR "The slidegame developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "slidegame-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-tile puzzle with fifteen picture tiles")
set(CPACK_PACKAGE_INSTALL_DIRECTORY slidegame)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY slidegame)
set(CPACK_PACKAGE_EXECUTABLES slidegame "スライドゲーム")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_PACKAGE_NAME "スライドゲーム")
set(CPACK_NSIS_DISPLAY_NAME "スライドゲーム")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME slidegame.exe)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/assets/icon/slidegame.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/assets/icon/slidegame.ico")
set(CPACK_NSIS_URL_INFO_ABOUT "http://${SLIDEGAME_WEB_HOST}/town/")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit Unicode installer, for a 64-bit program with a Japanese shortcut.
set(CPACK_NSIS_EXECUTABLE "${PROJECT_SOURCE_DIR}/cmake/makensis-amd64-unicode.sh")
# The installer is "…-setup.exe" beside the zip of the same name.
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/WindowsPackageNames.cmake")
include(CPack)
