# The end-to-end test: the real savorin under Xvfb, driven as a user would
# through xdotool, the database checked afterwards with mdbtools. Debian's
# own Python runs it so that python3-pyatspi, when installed, can be used.
find_program(SAVORIN_E2E_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SAVORIN_E2E_PYTHON)
  find_program(SAVORIN_E2E_PYTHON NAMES python3)
endif()
if(SAVORIN_E2E_PYTHON)
  add_test(NAME e2e_recipe_lifecycle
           COMMAND ${SAVORIN_E2E_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/recipe_lifecycle.py
                   --app-dir ${SAVORIN_APP_DIR})
  # 77: a tool the test needs is missing; it says which.
  set_tests_properties(e2e_recipe_lifecycle PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 180)
  # Nothing typed lost through a kill or a close; keys and screen reader.
  add_test(NAME e2e_unsaved_work
           COMMAND ${SAVORIN_E2E_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/unsaved_work.py
                   --app-dir ${SAVORIN_APP_DIR})
  set_tests_properties(e2e_unsaved_work PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 180)
  # Keys from the find field, what a screen reader meets, the window on a small screen.
  add_test(NAME e2e_window_access
           COMMAND ${SAVORIN_E2E_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/window_access.py
                   --app-dir ${SAVORIN_APP_DIR})
  set_tests_properties(e2e_window_access PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
if(SAVORIN_E2E_PYTHON)
  # A recipe planned from the tree's menu; the plan and shopping list windows.
  add_test(NAME e2e_meal_plan
           COMMAND ${SAVORIN_E2E_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/meal_plan.py
                   --app-dir ${SAVORIN_APP_DIR})
  set_tests_properties(e2e_meal_plan PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
