# Skin artwork. The PNG files in skin/ are drawn by skin/draw_skin.py (their
# one source of truth) and compiled into savorin_skin as Qt resources under
# :/skin/. The skin target is defined later (ui/), so the embedding waits
# until the whole tree is configured.
file(GLOB SAVORIN_SKIN_PICTURES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/skin/*.png)
set_property(GLOBAL PROPERTY SAVORIN_SKIN_PICTURES ${SAVORIN_SKIN_PICTURES})
set_property(GLOBAL PROPERTY SAVORIN_SKIN_DIR ${CMAKE_CURRENT_LIST_DIR}/skin)

function(savorin_embed_skin)
  get_property(dir GLOBAL PROPERTY SAVORIN_SKIN_DIR)
  if(TARGET savorin_skin)
    find_package(Qt6 REQUIRED COMPONENTS Core)
    get_property(pictures GLOBAL PROPERTY SAVORIN_SKIN_PICTURES)
    qt_add_resources(savorin_skin savorin_skin_art PREFIX /skin BASE ${dir} FILES ${pictures})
  endif()
  # The committed pictures must be what the generator draws.
  if(SAVORIN_TESTS)
    find_program(SAVORIN_PYTHON3 python3)
    if(SAVORIN_PYTHON3)
      add_test(NAME skin_artwork_matches_generator
               COMMAND ${SAVORIN_PYTHON3} ${dir}/draw_skin.py --check)
      set_tests_properties(skin_artwork_matches_generator PROPERTIES LABELS ui)
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL savorin_embed_skin)
