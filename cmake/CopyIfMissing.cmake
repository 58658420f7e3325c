# cmake -DSRC=a -DDST=b -P CopyIfMissing.cmake: copies a to b unless b exists.
# A missing source is only reported: the program copes without the file.
if(EXISTS "${DST}")
  return()
endif()
if(NOT EXISTS "${SRC}")
  message(WARNING "not found: ${SRC}")
  return()
endif()
get_filename_component(dir "${DST}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(COPY_FILE "${SRC}" "${DST}")
