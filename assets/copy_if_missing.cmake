# Copies SRC to DST unless DST exists.
if(NOT EXISTS "${DST}")
    get_filename_component(folder "${DST}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SRC}" "${DST}")
endif()
