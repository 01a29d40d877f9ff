# quarn_add_test_suites(<target>)
# Registers one CTest test per GoogleTest suite of <target>, run as
# "<target> --gtest_filter=<Suite>.*". A process per test spent most of the
# suite's time starting processes (under the sanitizers about 0.6 s each, more
# than most tests take), while a suite's tests share their fixture anyway. The
# suites are listed when CTest runs, so a rebuilt executable is listed anew.
set(QUARN_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QuarnListSuites.cmake)

function(quarn_add_test_suites target)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(exe \"$<TARGET_FILE:${target}>\")
if(EXISTS \"\${exe}\")
  if(NOT EXISTS \"${list_file}\" OR \"\${exe}\" IS_NEWER_THAN \"${list_file}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\"
      -D \"EXE=\${exe}\" -D \"OUT=${list_file}\" -D \"WORKDIR=${CMAKE_CURRENT_BINARY_DIR}\"
      -P \"${QUARN_LIST_SUITES_SCRIPT}\" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      add_test(${target}_cannot_list_its_tests \"\${exe}\" --gtest_list_tests)
      return()
    endif()
  endif()
  include(\"${list_file}\")
else()
  add_test(${target}_not_built ${target}_not_built)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
