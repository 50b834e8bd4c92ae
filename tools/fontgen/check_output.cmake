# Runs fontgen into a scratch folder and compares its output with the committed font sources, so a stale
# commit or a generator that is not deterministic fails the tests. Arguments: FONTGEN, SOURCE_DIR, WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(run 1 2)
  file(MAKE_DIRECTORY ${WORK_DIR}/${run})
  execute_process(COMMAND ${FONTGEN} --out ${WORK_DIR}/${run} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fontgen failed (${rc})")
  endif()
endforeach()
foreach(name font_data_roman.cpp font_data_tamil.cpp)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/1/${name} ${WORK_DIR}/2/${name}
                  RESULT_VARIABLE same_run)
  if(NOT same_run EQUAL 0)
    message(FATAL_ERROR "${name}: two runs of fontgen differ")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/1/${name} ${SOURCE_DIR}/src/core/render/${name}
                  RESULT_VARIABLE same_commit)
  if(NOT same_commit EQUAL 0)
    message(FATAL_ERROR "${name}: the committed file is not what fontgen writes; run the fonts target")
  endif()
endforeach()
