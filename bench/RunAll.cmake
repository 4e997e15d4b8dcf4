# Runs every benchmark program in turn, even after one misses a goal, so that one run prints every
# figure; fails at the end when any program did. Called by the `benchmarks` target with PROGRAMS set
# to the programs' paths, joined by "|".
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(missed)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${program} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    get_filename_component(name ${program} NAME)
    list(APPEND missed ${name})
  endif()
endforeach()
if(missed)
  list(JOIN missed ", " names)
  message(FATAL_ERROR "benchmarks that missed a goal or failed: ${names}")
endif()
