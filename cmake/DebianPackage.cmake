# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Run by CPack on the package's staged tree before packing it: the Debian copyright file and
# changelog take the place of the upstream licence and news, and the program loses the comment
# and note sections that Debian's own packages do not carry.
file(GLOB_RECURSE staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(programs ${staged})
list(FILTER programs INCLUDE REGEX "/${CPACK_SLIDEGAME_BINDIR}/slidegame$")
set(licences ${staged})
list(FILTER licences INCLUDE REGEX "/share/doc/slidegame/LICENSE$")
if(NOT programs OR NOT licences)
  message(FATAL_ERROR "The staged package has no program or no licence under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(licence IN LISTS licences)
  get_filename_component(doc_dir "${licence}" DIRECTORY)
  file(REMOVE "${doc_dir}/LICENSE" "${doc_dir}/NEWS")
  # Copied, not installed: installing would put it below DESTDIR, the staged tree, once more.
  file(COPY "${CPACK_SLIDEGAME_DOC_DIR}/copyright" "${CPACK_SLIDEGAME_DOC_DIR}/changelog.gz"
       DESTINATION "${doc_dir}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_SLIDEGAME_STRIP}" --remove-section=.comment --remove-section=.note
                          --strip-unneeded "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
