# What the Windows release holds, for scripts/release-windows.sh: the build writes
# release-windows.txt beside itself, with the version and the path of each program below.
# A program added to the release is one line here.
set(LOGWER_RELEASE_PROGRAMS
  logwer
  logwer-check
)

set(LOGWER_RELEASE_LIST "version ${PROJECT_VERSION}\n")
foreach(program IN LISTS LOGWER_RELEASE_PROGRAMS)
  string(APPEND LOGWER_RELEASE_LIST "program $<TARGET_FILE:${program}>\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/release-windows.txt CONTENT "${LOGWER_RELEASE_LIST}")
