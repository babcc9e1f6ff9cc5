# Shared build settings of every target.
add_library(kivora_options INTERFACE)
target_include_directories(kivora_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(kivora_options INTERFACE -Wall -Wextra)
if(KIVORA_WERROR)
  target_compile_options(kivora_options INTERFACE -Werror)
endif()
if(KIVORA_SANITIZE)
  target_compile_options(kivora_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kivora_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(KIVORA_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz target links libFuzzer.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KIVORA_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  target_compile_options(kivora_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# kivora_library(name DIRS dir... [LIBS lib...])
# A static library of every .cpp in the given folders (relative to the caller).
function(kivora_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${name} PUBLIC kivora_options ${ARG_LIBS})
endfunction()

# kivora_test(name LABEL label DIRS dir... LIBS lib...)
# One GoogleTest executable of every .cpp in the given folders.
function(kivora_test name)
  cmake_parse_arguments(ARG "" "LABEL" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/testenvironment.cpp)
  target_link_libraries(${name} PRIVATE kivora_options ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    # The build folder holds the generated game data under Kivora/.
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL})
endfunction()
