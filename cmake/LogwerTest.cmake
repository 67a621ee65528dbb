# One helper registers every test program, so that each test file needs one line.
#   logwer_add_test(NAME SOURCES file... LIBS target... [QT] [CODE_PAGES]
#                   [ENVIRONMENT VAR=value...] [PROPERTIES name value...])
# A QT test is a Qt Test program run on the offscreen platform; any other is a GoogleTest one.
# ENVIRONMENT is set for a GoogleTest program's tests, and so are the other PROPERTIES.
# CODE_PAGES runs a Windows program's tests twice under wine: as an English Windows (ANSI code
# page 1252, the tests named .cp1252) and as a Polish one (1250, .cp1250). Wine takes the code
# page from the locale's name and the names of Linux files in its character set, UTF-8 in both;
# pl_PL.UTF-8 must be found, on LOCPATH or among the system's locales (.ci/windows-tests.sh makes
# it). The Polish Windows is a wine prefix of its own: wine writes the user's regional settings
# (the short date format among them) into its prefix when a program starts in another locale, and
# would change them under the tests of the English one running beside it.
set(LOGWER_POLISH_WINDOWS LC_ALL=pl_PL.UTF-8 WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-pl)
if(CMAKE_CROSSCOMPILING)
  # A cross compiler has no GoogleTest of its own: build it from the sources Debian ships
  # (the googletest package, /usr/src/googletest), with the project's compiler and flags.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Registers the tests a GoogleTest program holds, found when CTest starts, with an ENVIRONMENT and
# other PROPERTIES: logwer_discover_tests(NAME SUFFIX [ENVIRONMENT VAR=value...]
# [PROPERTIES name value...]). gtest_discover_tests hands its PROPERTIES on to the tests it finds
# as one flat list (CMake 3.25), and no escape keeps an ENVIRONMENT of two variables together: a
# test would get the first variable alone. The tests of the Polish Windows got its locale without
# its prefix that way, and wrote the Polish short date format into the English prefix under the
# tests running there. The environment is therefore set on the found tests by a file of its own,
# which CTest reads after their list (tests/windows/check_test_environments.py checks the result).
function(logwer_discover_tests name suffix)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT;PROPERTIES" ${ARGN})
  string(MAKE_C_IDENTIFIER "${name}${suffix}_tests" list)
  set(options TEST_LIST ${list})
  if(suffix)
    list(APPEND options TEST_SUFFIX ${suffix})
  endif()
  if(ARG_PROPERTIES)
    list(APPEND options PROPERTIES ${ARG_PROPERTIES})
  endif()
  # The list is asked of the program when CTest starts; under wine on a loaded machine of two
  # processors a program's start alone may take longer than the 5 s gtest_discover_tests allows.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${options})
  if(ARG_ENVIRONMENT)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${list}_environment.cmake)
    file(WRITE ${file} "if(${list})\n"
                       "  set_tests_properties(\${${list}} PROPERTIES ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])\n"
                       "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
endfunction()

function(logwer_add_test name)
  cmake_parse_arguments(ARG "QT;CODE_PAGES" "" "SOURCES;LIBS;ENVIRONMENT;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    if(ARG_CODE_PAGES AND WIN32)
      foreach(number 1252 1250)
        if(number EQUAL 1250)
          set(environment ${LOGWER_POLISH_WINDOWS} ${ARG_ENVIRONMENT})
        else()
          set(environment LC_ALL=C.UTF-8 ${ARG_ENVIRONMENT})
        endif()
        logwer_discover_tests(${name} .cp${number} ENVIRONMENT ${environment}
                              PROPERTIES ${ARG_PROPERTIES})
      endforeach()
    else()
      logwer_discover_tests(${name} "" ENVIRONMENT ${ARG_ENVIRONMENT} PROPERTIES ${ARG_PROPERTIES})
    endif()
  endif()
endfunction()
