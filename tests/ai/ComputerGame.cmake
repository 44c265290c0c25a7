# Plays a short game between computer players twice with one seed: both runs must succeed and save the same
# game once their "LastChange" values are taken out.
file(MAKE_DIRECTORY ${WORK})
foreach(run a b)
  execute_process(COMMAND ${SIM} --map Islands --size Small --seed 11
                          --seats AI:BalancedAverage,AI:AggressiveWeak,AI:DefensiveStrong --rounds 30
                          --save ${WORK}/${run}.json RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run} failed: ${result}")
  endif()
  file(READ ${WORK}/${run}.json ${run})
  string(REGEX REPLACE "\"LastChange\":\"[^\"]*\"" "" ${run} "${${run}}")
endforeach()
string(LENGTH "${a}" length)
if(length LESS 1000)
  message(FATAL_ERROR "a.json holds no whole game")
endif()
if(NOT a STREQUAL b)
  message(FATAL_ERROR "two games of one seed differ")
endif()
