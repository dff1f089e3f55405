# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Packs the site folder into a .tar.gz whose bytes depend on the files alone: sorted names, one
# fixed time, no owner, usual modes, no name or time in the gzip header.
# usage: cmake -DSITE_DIR=… -DARCHIVE=… -P PackSite.cmake
execute_process(
  COMMAND sh -c "tar --sort=name --mtime=@1767225600 --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX,a-s --transform='s,^\\.,slidegame-web,' -cf - . | gzip -9n > \"$0\"" "${ARCHIVE}"
  WORKING_DIRECTORY "${SITE_DIR}" COMMAND_ERROR_IS_FATAL ANY)
