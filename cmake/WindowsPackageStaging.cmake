# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Run by CPack on the staged package before packing it: strips every program and library (the
# PE time stamp becomes the source date, the check sum follows from the bytes) and gives every
# file and folder that date, so that the zip and the installer are the same bytes each time.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SLIDEGAME_SOURCE_DATE_EPOCH}")
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_DIRECTORY}/*.exe" "${CPACK_TEMPORARY_DIRECTORY}/*.dll")
if(NOT binaries)
  message(FATAL_ERROR "No program in the staged package ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(binary IN LISTS binaries)
  execute_process(COMMAND "${CPACK_SLIDEGAME_STRIP}" --strip-all "${binary}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Stripping ${binary} failed")
  endif()
endforeach()
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
execute_process(COMMAND touch -h -d "@${CPACK_SLIDEGAME_SOURCE_DATE_EPOCH}" ${entries} "${CPACK_TEMPORARY_DIRECTORY}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not set the packed files' times")
endif()
