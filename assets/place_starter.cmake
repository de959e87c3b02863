# cmake -DFILES=a;b -DDEST=folder -P place_starter.cmake
# Copies each file into DEST where DEST has none of that name: what is there
# is the user's. The copy is made aside and renamed, so that an interrupted
# build leaves no half file.
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  if(EXISTS "${DEST}/${name}" OR IS_SYMLINK "${DEST}/${name}")
    continue()
  endif()
  file(COPY_FILE "${file}" "${DEST}/${name}.placing")
  file(RENAME "${DEST}/${name}.placing" "${DEST}/${name}")
  message(STATUS "Placed the starter ${name} in ${DEST}")
endforeach()
