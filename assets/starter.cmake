# The starter Recipe.mdb: one category per CSV in starter/ (the file name is
# the category's name), made by savorin-db with the password the program
# reads from Savorin.ini. It is made in the build's assets folder, and put
# beside the program only where no book is: the one there is the user's, and
# a rebuild never replaces it.
file(GLOB SAVORIN_STARTER_CSVS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/starter/*.csv)
set(SAVORIN_STARTER_DB ${CMAKE_CURRENT_BINARY_DIR}/starter/Recipe.mdb)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/starter)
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
add_custom_target(starter_db_file DEPENDS ${SAVORIN_STARTER_DB})
# Runs on every build, so a removed book or settings file comes back.
add_custom_target(starter_db ALL
  COMMAND ${CMAKE_COMMAND} -DDEST=${SAVORIN_APP_DIR}
          "-DFILES=${SAVORIN_STARTER_DB}$<SEMICOLON>${CMAKE_CURRENT_SOURCE_DIR}/Savorin.ini"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/place_starter.cmake
  DEPENDS starter_db_file
  VERBATIM)
