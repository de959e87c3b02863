# Installing and the Debian package. One layout serves `cmake --install` and
# the package: the programs in PREFIX/bin; the starter Recipe.mdb, Savorin.ini
# and help.hlp, read-only, in PREFIX/share/savorin (the program copies the
# starter files into the user's data folder); a desktop entry, icons,
# AppStream metainfo and manual pages. An existing Recipe.mdb or Savorin.ini
# in PREFIX/share/savorin is never overwritten: with the prefix ~/.local that
# folder is the user's own data folder.
include(GNUInstallDirs)

set(SAVORIN_ID org.savorin.Savorin)
set(SAVORIN_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SAVORIN_PACKAGING_BUILD ${CMAKE_BINARY_DIR}/packaging)
set(SAVORIN_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/savorin)
file(MAKE_DIRECTORY ${SAVORIN_PACKAGING_BUILD})

# A launcher link left by the earlier layout (PREFIX/lib/savorin) would send
# the new program's install through the link.
install(CODE "
  set(launcher \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/savorin\")
  if(IS_SYMLINK \"\${launcher}\")
    file(REMOVE \"\${launcher}\")
  endif()
")
foreach(program savorin savorin-db)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# A stripped install (the package) also drops the compiler's notes, as
# Debian's own tools do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program savorin savorin-db)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    endforeach()
  endif()
")

# What is installed comes from the sources, not from the build's program
# folder, whose Recipe.mdb and Savorin.ini are the developer's working copies.
get_directory_property(starter_db DIRECTORY ${CMAKE_SOURCE_DIR}/assets
                       DEFINITION SAVORIN_STARTER_DB)

install(FILES ${CMAKE_SOURCE_DIR}/assets/help/help.hlp DESTINATION ${SAVORIN_SHARE_DIR})
install(CODE "
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SAVORIN_SHARE_DIR}\")
  foreach(starter ${starter_db} ${CMAKE_SOURCE_DIR}/assets/Savorin.ini)
    get_filename_component(name \"\${starter}\" NAME)
    if(EXISTS \"\${folder}/\${name}\")
      message(STATUS \"Kept: \${folder}/\${name}\")
    else()
      message(STATUS \"Installing: \${folder}/\${name}\")
      file(COPY \"\${starter}\" DESTINATION \"\${folder}\"
           FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  endforeach()
")

install(FILES ${SAVORIN_PACKAGING_DIR}/${SAVORIN_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SAVORIN_PACKAGING_DIR}/${SAVORIN_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: the pixel art's 16 and 32 px, and 64 and 128 px drawn at their size.
set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 16 32 64 128)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/skin/icon_${size}.png
          DESTINATION ${icon_dir}/${size}x${size}/apps RENAME ${SAVORIN_ID}.png)
endforeach()
set(generated)

# Manual pages and the changelog, compressed as Debian wants them (-n: no
# name or time in the header, so the result depends on the text alone).
foreach(page savorin.1 savorin-db.1)
  set(gz ${SAVORIN_PACKAGING_BUILD}/${page}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9n -c ${SAVORIN_PACKAGING_DIR}/${page} > ${gz}
    DEPENDS ${SAVORIN_PACKAGING_DIR}/${page})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  list(APPEND generated ${gz})
endforeach()
set(changelog ${SAVORIN_PACKAGING_BUILD}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${SAVORIN_PACKAGING_DIR}/changelog > ${changelog}
  DEPENDS ${SAVORIN_PACKAGING_DIR}/changelog)
list(APPEND generated ${changelog})
add_custom_target(savorin_packaging_files ALL DEPENDS ${generated})
add_dependencies(savorin_packaging_files starter_db_file)
install(FILES ${SAVORIN_PACKAGING_DIR}/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/savorin)

# The Debian package: `cmake --build build --target package` or
# scripts/package.sh. Depends come from the programs' libraries
# (dpkg-shlibdeps), plus Qt's platform plugins, which no library names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME savorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Savorin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "recipe book kept in a Microsoft Access database")
# The synopsis above, then this; CPack indents the lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Savorin is a desktop recipe book for one cook: a tree of categories and
their recipes, and the chosen recipe's name, author, ingredients and
instructions. Recipes are added, edited, deleted and printed in one window
that wears the program's own skin.

All recipes live in one Microsoft Access (Jet) database, Recipe.mdb. Files
made by Access 97 and Access 2000-2003 open as they are, and every change is
atomic and durable. The package also holds savorin-db, a command-line tool
that lists, exports, checks and changes Jet databases.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Savorin developers <maintainers@savorin.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://savorin.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libsqlite3-0, libzip4, zlib1g, libexpat1")
# Qt's own texts (file and print dialogs) in the user's language.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-translations-l10n")
# xdg-utils: Help and Website open through xdg-open; without it they say so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
