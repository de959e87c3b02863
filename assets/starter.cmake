# The starter Recipe.mdb beside the program: one category per CSV in
# starter/ (the file name is the category's name), made by savorin-db with
# the password the program reads from Savorin.ini.
file(GLOB SAVORIN_STARTER_CSVS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/starter/*.csv)
set(SAVORIN_STARTER_DB ${SAVORIN_APP_DIR}/Recipe.mdb)
add_custom_command(
  OUTPUT ${SAVORIN_STARTER_DB}
  COMMAND ${CMAKE_COMMAND}
          -DTOOL=$<TARGET_FILE:savorin-db>
          -DOUTPUT=${SAVORIN_STARTER_DB}
          -DPASSWORD=${SAVORIN_DB_PASSWORD}
          -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/starter
          -P ${CMAKE_CURRENT_SOURCE_DIR}/make_starter.cmake
  DEPENDS savorin-db ${SAVORIN_STARTER_CSVS} ${CMAKE_CURRENT_SOURCE_DIR}/make_starter.cmake
          ${CMAKE_CURRENT_SOURCE_DIR}/Savorin.ini
  COMMENT "Making the starter recipe book"
  VERBATIM)
add_custom_target(starter_db ALL DEPENDS ${SAVORIN_STARTER_DB})
