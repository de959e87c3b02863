# Keyring for the database password the user enters.
find_package(Qt6Keychain REQUIRED)
target_link_libraries(savorin_ui PUBLIC Qt6Keychain::Qt6Keychain)

# The settings' defaults are the shipped Savorin.ini itself, compiled in, so
# that a missing or unreadable settings file still gives them.
qt_add_resources(savorin_ui savorin_settings_defaults PREFIX /defaults
                 BASE ${CMAKE_SOURCE_DIR}/assets FILES ${CMAKE_SOURCE_DIR}/assets/Savorin.ini)
