# The help page, opened by the Help button from the program's folder.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/help/help.hlp ${SAVORIN_APP_DIR}/help.hlp COPYONLY)
