# cmake -DTOOL=savorin-db -DOUTPUT=Recipe.mdb -DPASSWORD=... -DSOURCE=dir -P make_starter.cmake
# Builds the book beside OUTPUT and moves it into place only when complete.
# The dates Access keeps in the catalog are fixed, so the book is the same
# bytes every time it is made (the package is reproducible); a build that
# sets SOURCE_DATE_EPOCH itself decides them.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} 1767225600)  # 2026-01-01
endif()
set(work "${OUTPUT}.building.mdb")
file(REMOVE "${work}")
function(run)
  execute_process(COMMAND "${TOOL}" ${ARGN} --password "${PASSWORD}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE "${work}")
    message(FATAL_ERROR "savorin-db ${ARGV0} failed: ${err}")
  endif()
endfunction()
run(create "${work}")
file(GLOB csvs "${SOURCE}/*.csv")
list(SORT csvs)
foreach(csv IN LISTS csvs)
  get_filename_component(category "${csv}" NAME_WE)
  run(add-category "${work}" "${category}")
  run(import "${work}" "${category}" "${csv}")
endforeach()
run(check "${work}")
file(RENAME "${work}" "${OUTPUT}")
