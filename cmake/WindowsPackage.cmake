# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Windows layout and packages: the program with the Qt and compiler runtime DLLs and the
# platform plugin beside it (a folder that runs where it is unpacked), its read-me and the
# licence notices of all it ships, as a zip and as an NSIS installer (cmake/nsis) with a
# Start-menu shortcut and an uninstaller. Every program and library is stripped, and the same
# commit packs into the same bytes.
install(TARGETS slidegame RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)

# The compiler's runtime, which the Qt libraries and the program link to.
set(runtime_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}")
    message(FATAL_ERROR "The compiler's ${dll} was not found; the package would not start")
  endif()
  list(APPEND runtime_dlls "${path}")
endforeach()
install(FILES ${runtime_dlls} DESTINATION .)

# The notices: what Qt's build recorded of itself (share/notices of its prefix), libjpeg-turbo's
# licences, and Debian's copyright files of the MinGW-w64 runtime and GCC, whose packages the
# DLLs above come from. All texts have CRLF line ends, and a byte-order mark where not ASCII.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
get_filename_component(jpeg_prefix "${JPEG_INCLUDE_DIR}" DIRECTORY)
set(qt_notices "${qt_prefix}/share/notices")
set(SLIDEGAME_QT_NOTICES "${qt_notices}")
if(NOT EXISTS "${qt_notices}/used-sources.txt")
  message(FATAL_ERROR "${qt_prefix} has no record of what its DLLs hold (${qt_notices}); "
                      "build Qt with scripts/windows.sh")
endif()
set(SLIDEGAME_CONTACT "slidegame@${appstream_host}")
configure_file(data/copyright.in "${PROJECT_BINARY_DIR}/doc/copyright" @ONLY)
configure_file(data/README-windows.txt.in "${PROJECT_BINARY_DIR}/doc/README.txt" @ONLY)
set(notices_tool "${PROJECT_SOURCE_DIR}/tools/windows_notices.py")
set(texts "${PROJECT_BINARY_DIR}/windows-texts")
# The read-me and the licence now, for CPack reads the licence when it is configured.
foreach(text "${PROJECT_BINARY_DIR}/doc/README.txt" "${PROJECT_SOURCE_DIR}/LICENSE")
  get_filename_component(name "${text}" NAME_WE)
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${notices_tool}" text "${text}" "${texts}/${name}.txt"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not write ${texts}/${name}.txt")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE" "${notices_tool}")
add_custom_command(
  OUTPUT "${texts}/licences/README.txt"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${texts}/licences"
  COMMAND "${Python3_EXECUTABLE}" "${notices_tool}" write "${texts}/licences"
          --qt "${qt_notices}" --jpeg "${jpeg_prefix}"
          --runtime-copyright /usr/share/doc/gcc-mingw-w64-base/copyright
          --mingw-copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright
          --gpl3 /usr/share/common-licenses/GPL-3
          --game-copyright "${PROJECT_BINARY_DIR}/doc/copyright"
          --version "${PROJECT_VERSION}" --source-address "${SLIDEGAME_SOURCE_URL}"
  DEPENDS "${notices_tool}" "${PROJECT_BINARY_DIR}/doc/copyright" "${qt_notices}/used-sources.txt"
  COMMENT "Writing the licence notices of the Windows package")
add_custom_target(windows_texts ALL DEPENDS "${texts}/licences/README.txt")
install(FILES "${texts}/README.txt" "${texts}/LICENSE.txt" DESTINATION .)
install(DIRECTORY "${texts}/licences/" DESTINATION licences)


# The time every packed file carries: the commit's, else SOURCE_DATE_EPOCH, else the version's year.
set(source_date "$ENV{SOURCE_DATE_EPOCH}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                  OUTPUT_VARIABLE commit_date OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(status EQUAL 0 AND commit_date)
    set(source_date "${commit_date}")
  endif()
endif()
if(NOT source_date)
  set(source_date 1767225600)  # 2026-01-01
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME slidegame)
set(CPACK_PACKAGE_VENDOR "The slidegame developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "slidegame-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-tile puzzle with fifteen picture tiles")
set(CPACK_PACKAGE_INSTALL_DIRECTORY slidegame)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY slidegame)
# With a byte-order mark, so that the installer's licence page shows the Japanese name.
set(CPACK_RESOURCE_FILE_LICENSE "${texts}/LICENSE.txt")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Stripping and the files' times are left to the staging script, which does both reproducibly.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/WindowsPackageStaging.cmake")
set(CPACK_SLIDEGAME_STRIP "${CMAKE_STRIP}")
set(CPACK_SLIDEGAME_SOURCE_DATE_EPOCH "${source_date}")
set(CPACK_SLIDEGAME_COPYRIGHT "© 2026 The スライドゲーム developers, MIT licence")

set(CPACK_NSIS_PACKAGE_NAME "スライドゲーム")
set(CPACK_NSIS_DISPLAY_NAME "スライドゲーム")
set(CPACK_NSIS_INSTALLED_ICON_NAME slidegame.exe)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/assets/icon/slidegame.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/assets/icon/slidegame.ico")
set(CPACK_NSIS_URL_INFO_ABOUT "http://${SLIDEGAME_WEB_HOST}/town/")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit Unicode installer, for a 64-bit program with a Japanese shortcut.
set(CPACK_NSIS_EXECUTABLE "${PROJECT_SOURCE_DIR}/cmake/makensis-amd64-unicode.sh")
# The installer's script: cmake/nsis/NSIS.template.in.
list(PREPEND CMAKE_MODULE_PATH "${PROJECT_SOURCE_DIR}/cmake/nsis")
# The installer is "…-setup.exe" beside the zip of the same name.
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/WindowsPackageNames.cmake")
include(CPack)
