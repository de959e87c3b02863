# Savorin.ini beside the program is placed with the starter book (starter.cmake),
# only where there is none.
# The starter database is made with the same password the program reads.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/Savorin.ini SAVORIN_DB_PASSWORD_LINE REGEX "^dbPassword=")
string(REGEX REPLACE "^dbPassword=" "" SAVORIN_DB_PASSWORD "${SAVORIN_DB_PASSWORD_LINE}")
