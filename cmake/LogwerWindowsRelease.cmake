# What the Windows release holds, for scripts/release-windows.sh: the build writes
# release-windows.txt beside itself, with the version, the path of each program below, the data
# files that go beside them and the folders that go with them. A program added to the release is
# one line here.
set(LOGWER_RELEASE_PROGRAMS
  logwer
  logwer-check
  logwer-score
)

# logwer-score looks for cty.dat and MASTER.SCP beside itself (the results need both, the check
# of the logs alone cty.dat for some contests); Debian's hamradio-files ships them, with the
# notice their licences ask to go with them. Logwer's own licence goes beside the programs, and
# so do the notices of what is built into them: toml++, which reads the contest definitions, and
# the MinGW-w64 run-time libraries, linked statically.
find_file(LOGWER_COUNTRY_FILE cty.dat PATHS /usr/share/hamradio-files NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
find_file(LOGWER_KNOWN_CALLS_FILE MASTER.SCP PATHS /usr/share/hamradio-files NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
find_file(LOGWER_COUNTRY_FILE_NOTICE copyright PATHS /usr/share/doc/hamradio-files NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
find_file(LOGWER_TOML_NOTICE copyright PATHS /usr/share/doc/libtomlplusplus-dev NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
find_file(LOGWER_MINGW_NOTICE copyright PATHS /usr/share/doc/mingw-w64-x86-64-dev NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)

set(LOGWER_RELEASE_LIST "version ${PROJECT_VERSION}\n")
foreach(program IN LISTS LOGWER_RELEASE_PROGRAMS)
  string(APPEND LOGWER_RELEASE_LIST "program $<TARGET_FILE:${program}>\n")
endforeach()
string(APPEND LOGWER_RELEASE_LIST "file ${LOGWER_COUNTRY_FILE} cty.dat\n")
string(APPEND LOGWER_RELEASE_LIST "file ${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt\n")
string(APPEND LOGWER_RELEASE_LIST "file ${LOGWER_COUNTRY_FILE_NOTICE} cty.dat-copyright.txt\n")
string(APPEND LOGWER_RELEASE_LIST "file ${LOGWER_TOML_NOTICE} toml++-copyright.txt\n")
string(APPEND LOGWER_RELEASE_LIST "file ${LOGWER_MINGW_NOTICE} mingw-w64-copyright.txt\n")
string(APPEND LOGWER_RELEASE_LIST "file ${LOGWER_KNOWN_CALLS_FILE} MASTER.SCP\n")
string(APPEND LOGWER_RELEASE_LIST "folder ${PROJECT_SOURCE_DIR}/contests contests\n")
foreach(sample sp-contest-2009 sp-dx-2024 iaru-vhf-2024)
  string(APPEND LOGWER_RELEASE_LIST
         "folder ${PROJECT_SOURCE_DIR}/samples/${sample} samples/${sample}\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/release-windows.txt CONTENT "${LOGWER_RELEASE_LIST}")
