# Makes the chapter game from its map and compares it with the committed asset.
execute_process(COMMAND ${TOOL} ${MAP} ${WORK} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "kestrune-chapter failed on ${MAP}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK} ${ASSET} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${ASSET} is not what ${MAP} makes; run scripts/make-chapters")
endif()
