# Fails when the static library LIBRARY refers to no coverage callback of the sanitizer runtime, that is when
# it was built without -fsanitize=fuzzer-no-link. Run as: cmake -DLIBRARY=lib.a -DNM=nm -P this file.
execute_process(COMMAND ${NM} --undefined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "__sanitizer_cov_[a-z0-9_]+" callbacks "${symbols}")
list(LENGTH callbacks count)
if(count EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} has no coverage counters: libFuzzer cannot see its code")
endif()
message(STATUS "${LIBRARY}: ${count} references to coverage callbacks")
