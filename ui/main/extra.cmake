# Keyring for the database password the user enters.
find_package(Qt6Keychain REQUIRED)
target_link_libraries(savorin_ui PUBLIC Qt6Keychain::Qt6Keychain)
