# Plays one seeded computer game straight and once more with a save and load at the start of every round:
# both must end in the same saved game once their "LastChange" values are taken out.
file(MAKE_DIRECTORY ${WORK})
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${SIM} ${args} --save ${WORK}/straight.json RESULT_VARIABLE first OUTPUT_QUIET)
execute_process(COMMAND ${SIM} ${args} --reload-each-round --save ${WORK}/reloaded.json
                RESULT_VARIABLE second OUTPUT_QUIET)
if(NOT first EQUAL 0 OR NOT second EQUAL 0)
  message(FATAL_ERROR "a run failed: ${first}, ${second}")
endif()
file(READ ${WORK}/straight.json a)
file(READ ${WORK}/reloaded.json b)
string(REGEX REPLACE "\"LastChange\":\"[^\"]*\"" "" a "${a}")
string(REGEX REPLACE "\"LastChange\":\"[^\"]*\"" "" b "${b}")
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the game saved and loaded every round ended otherwise than the one played straight")
endif()
