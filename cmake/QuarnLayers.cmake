# quarn_layer(<target> <dir>... [EXCLUDE <file>...])
# A layer is every .cpp/.h under its folders (not recursive: sub-folders are
# layers of their own). A layer without sources yet is an INTERFACE library, so
# the tree builds while it grows. QUARN_<target>_SCOPE tells callers which
# keyword to use for its usage requirements.
function(quarn_layer target)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
  endforeach()
  set(cpps ${sources})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${target} STATIC ${sources})
    set(QUARN_${target}_SCOPE PUBLIC PARENT_SCOPE)
  else()
    add_library(${target} INTERFACE)
    set(QUARN_${target}_SCOPE INTERFACE PARENT_SCOPE)
  endif()
endfunction()

# quarn_test_executable(<name> LIBS <libs>... DIRS <dirs>... [MAIN <file>])
# One GoogleTest executable over every .cpp under the given test folders
# (recursive). Without MAIN, gtest_main provides the entry point; with it, the
# tests are Qt's and precompile its headers.
function(quarn_test_executable name)
  cmake_parse_arguments(ARG "" "MAIN" "LIBS;DIRS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${ARG_MAIN})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(pch GTEST)
  if(ARG_MAIN)
    list(APPEND pch QT)
  endif()
  if("Qt6::Test" IN_LIST ARG_LIBS)
    list(APPEND pch QTEST)
  endif()
  quarn_precompile(${name} ${pch})
  target_compile_definitions(${name} PRIVATE
    QUARN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUARN_SHARED_DATA_DIR="${CMAKE_SOURCE_DIR}/../shared/data"
    QUARN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  quarn_add_test_suites(${name})
endfunction()
