# Build helpers shared by every folder: one library per source folder, one test
# executable per test file, one executable per benchmark and fuzz target.

set(TAVIMO_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TAVIMO_WARNINGS -Wshadow=local)
else()
  list(APPEND TAVIMO_WARNINGS -Wshadow)
endif()
if(TAVIMO_WERROR)
  list(APPEND TAVIMO_WARNINGS -Werror)
endif()

# tavimo_library(<name> FOLDERS <dir>... [DEPS <target>...] [PRIVATE_DEPS <target>...])
# Sources are globbed so that parallel work in one folder needs no edits of a
# shared list; a folder without sources yet becomes an interface library.
function(tavimo_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${TAVIMO_WARNINGS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tavimo_tests(<folder> <libraries>...)
# Each tests/<folder>/*_test.cpp is its own executable, so one file that does
# not build does not take the folder's other tests with it. A nested folder
# gives its path to the name: tests/imaging/codecs/cInflate_test.cpp builds
# imaging_codecs_cInflate_test.
function(tavimo_tests folder)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  string(REPLACE "/" "_" prefix ${folder})
  foreach(test IN LISTS tests)
    get_filename_component(stem ${test} NAME_WE)
    set(target ${prefix}_${stem})
    add_executable(${target} ${test})
    target_compile_options(${target} PRIVATE ${TAVIMO_WARNINGS})
    target_link_libraries(${target} PRIVATE test_support ${ARGN})
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# tavimo_executables(<glob suffix> <libraries>...): one executable per matching file.
function(tavimo_executables suffix)
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*${suffix}.cpp)
  foreach(file IN LISTS files)
    get_filename_component(stem ${file} NAME_WE)
    add_executable(${stem} ${file})
    target_compile_options(${stem} PRIVATE ${TAVIMO_WARNINGS})
    target_link_libraries(${stem} PRIVATE ${ARGN})
  endforeach()
endfunction()
