# The Debian package, made by CPack from this build (nothing is compiled
# again), validated, unpacked into a throwaway root and started under Xvfb.
find_program(SAVORIN_PACKAGE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(SAVORIN_PACKAGE_PYTHON)
  add_test(NAME package_deb
           COMMAND ${SAVORIN_PACKAGE_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/package_test.py
                   --build-dir ${CMAKE_BINARY_DIR} --cpack ${CMAKE_CPACK_COMMAND})
  # 77: a tool the test needs is missing; it says which.
  set_tests_properties(package_deb PROPERTIES LABELS package SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
