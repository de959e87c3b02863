# Keyring for the database password the user enters.
find_package(Qt6Keychain REQUIRED)
target_link_libraries(savorin_ui PUBLIC Qt6Keychain::Qt6Keychain)

# Installing lays out the program's folder, PREFIX/lib/savorin, as the build's
# app folder is laid out, with a launcher in PREFIX/bin, a desktop entry and
# the icon. The user's Recipe.mdb and Savorin.ini are never overwritten.
set(SAVORIN_INSTALL_DIR lib/savorin)
# The program target is defined after this file is read.
function(savorin_install_programs)
  foreach(program savorin savorin-db)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${SAVORIN_INSTALL_DIR})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL savorin_install_programs)
install(FILES ${SAVORIN_APP_DIR}/help.hlp DESTINATION ${SAVORIN_INSTALL_DIR} OPTIONAL)

foreach(size 16 32)
  set(icon ${CMAKE_SOURCE_DIR}/assets/skin/icon_${size}.png)
  if(EXISTS ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME savorin.png)
  endif()
endforeach()

install(CODE "
  set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(folder \"\${prefix}/${SAVORIN_INSTALL_DIR}\")
  file(MAKE_DIRECTORY \"\${folder}\")
  foreach(starter Recipe.mdb Savorin.ini)
    if(EXISTS \"\${folder}/\${starter}\")
      message(STATUS \"Kept: \${folder}/\${starter}\")
    elseif(EXISTS \"${SAVORIN_APP_DIR}/\${starter}\")
      message(STATUS \"Installing: \${folder}/\${starter}\")
      file(COPY \"${SAVORIN_APP_DIR}/\${starter}\" DESTINATION \"\${folder}\")
    endif()
  endforeach()

  file(MAKE_DIRECTORY \"\${prefix}/bin\")
  file(REMOVE \"\${prefix}/bin/savorin\")
  file(CREATE_LINK \"../${SAVORIN_INSTALL_DIR}/savorin\" \"\${prefix}/bin/savorin\" SYMBOLIC)
  message(STATUS \"Installing: \${prefix}/bin/savorin\")

  file(MAKE_DIRECTORY \"\${prefix}/share/applications\")
  file(WRITE \"\${prefix}/share/applications/savorin.desktop\"
\"[Desktop Entry]
Type=Application
Name=Savorin
GenericName=Recipe Book
Comment=Keep, edit and print your recipes by category
Exec=\${CMAKE_INSTALL_PREFIX}/${SAVORIN_INSTALL_DIR}/savorin
Icon=savorin
Terminal=false
Categories=Office;Utility;
StartupWMClass=savorin
\")
  message(STATUS \"Installing: \${prefix}/share/applications/savorin.desktop\")
")
