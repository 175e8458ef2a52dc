# Copies SOURCE to TARGET only when TARGET does not exist; an existing file is left alone.
if(NOT EXISTS "${TARGET}")
  get_filename_component(folder "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  # Copy beside the target and rename, so that an interrupted build leaves no half file.
  file(COPY_FILE "${SOURCE}" "${TARGET}.part")
  file(RENAME "${TARGET}.part" "${TARGET}")
endif()
