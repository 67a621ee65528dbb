# One helper registers every test program, so that each test file needs one line.
#   logwer_add_test(NAME SOURCES file... LIBS target... [QT] [ENVIRONMENT VAR=value...]
#                   [PROPERTIES name value...])
# A QT test is a Qt Test program run on the offscreen platform; any other is a GoogleTest one.
# ENVIRONMENT is set for a GoogleTest program's tests, and so are the other PROPERTIES.
if(CMAKE_CROSSCOMPILING)
  # A cross compiler has no GoogleTest of its own: build it from the sources Debian ships
  # (the googletest package, /usr/src/googletest), with the project's compiler and flags.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
include(GoogleTest)

function(logwer_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS;ENVIRONMENT;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    set(properties ${ARG_PROPERTIES})
    if(ARG_ENVIRONMENT)
      list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    if(properties)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
    else()
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
    endif()
  endif()
endfunction()
