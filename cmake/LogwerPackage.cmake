# What a Linux install holds, and the Debian package of it (cpack -G DEB in the build tree).
# Included after every target, so that a program built by any part of the tree joins the package
# as soon as its target exists.
include(GNUInstallDirs)

set(LOGWER_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(LOGWER_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/logwer)
# Directories made by the install are 0755 whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(LOGWER_PROGRAMS logwer logwer-check)
if(TARGET logwer-score)
  list(APPEND LOGWER_PROGRAMS logwer-score)
endif()
if(TARGET logwer-robot)
  list(APPEND LOGWER_PROGRAMS logwer-robot)
endif()
install(TARGETS ${LOGWER_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian keeps manual pages and changelogs compressed, without a time stamp in the gzip header.
find_program(LOGWER_GZIP gzip REQUIRED)
set(LOGWER_COMPRESSED)
function(logwer_compress source name)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                     COMMAND ${LOGWER_GZIP} -9nf ${copy}
                     DEPENDS ${source}
                     COMMENT "Compressing ${name}"
                     VERBATIM)
  set(LOGWER_COMPRESSED ${LOGWER_COMPRESSED} ${copy}.gz PARENT_SCOPE)
endfunction()

foreach(program IN LISTS LOGWER_PROGRAMS)
  logwer_compress(${PROJECT_SOURCE_DIR}/docs/man/${program}.1 ${program}.1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${program}.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
logwer_compress(${LOGWER_PACKAGING_DIR}/changelog changelog)
add_custom_target(logwer-package-files ALL DEPENDS ${LOGWER_COMPRESSED})

install(FILES ${LOGWER_PACKAGING_DIR}/logwer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LOGWER_PACKAGING_DIR}/logwer.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES ${LOGWER_PACKAGING_DIR}/logwer-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME logwer.png)
endforeach()

install(FILES README.md ${LOGWER_PACKAGING_DIR}/copyright
              ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${LOGWER_DOC_DIR})
# The pictures the README shows, where its links look for them.
install(DIRECTORY docs/images DESTINATION ${LOGWER_DOC_DIR}/docs)
install(DIRECTORY samples/ DESTINATION ${LOGWER_DOC_DIR}/samples PATTERN _logwer.txt EXCLUDE
        PATTERN _logwer_wyniki EXCLUDE)

# The shipped contest definitions, where logwer-score finds them by name (share/logwer/contests
# in the folder above the program's), and how to write one.
if(TARGET logwer-score)
  install(FILES ${LOGWER_SHIPPED_CONTESTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/logwer/contests)
  install(FILES contests/README.md DESTINATION ${LOGWER_DOC_DIR}/contests)
endif()

# The robot's systemd unit, which the package leaves disabled: it needs a contest first.
if(TARGET logwer-robot)
  install(FILES ${LOGWER_PACKAGING_DIR}/logwer-robot.service
          DESTINATION lib/systemd/system)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME logwer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "Logwer maintainers <maintainers@users.noreply.c-seed-e6167b77.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checker of amateur-radio contest logs")
set(CPACK_PACKAGE_DESCRIPTION
    "Logwer checks the Cabrillo logs of an amateur-radio contest, gathered in one
folder. The organiser sets the rules of the contest (date, permitted hours,
bands, signal reports, the class of the exchange groups sent and received) and
Logwer writes the first bad contact record of each log, under a message naming
the broken rule, into the report _logwer.txt in that folder.
.
The package holds the desktop program logwer (Qt, in Polish) and its
command-line twin logwer-check, which writes the same report.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET logwer-score)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "
.
logwer-score checks every line of every log by a contest's own rules,
cross-checks the logs against each other, scores them and writes the results
table and a report for each station.")
  # The country and call lists the scoring reads.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS hamradio-files)
endif()
if(TARGET logwer-robot)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "
.
logwer-robot is the web page through which the stations send their logs:
each log is checked at once by the contest's rules and answered with a
receipt of its findings, and the folder holds the last log of each station.
Its systemd unit, logwer-robot.service, is installed disabled.")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
