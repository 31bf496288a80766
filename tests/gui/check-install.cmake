# Checks an installed simulator under PREFIX: both programs, the menu entry and icon, the AppStream
# metadata and the manual pages, and that the entry, the metadata and the pages pass their own
# tools. It installs the build there first unless ALREADY_INSTALLED says the tree is in place (the
# Debian package test unpacks its package and checks it with this very script).
if(NOT ALREADY_INSTALLED)
  file(REMOVE_RECURSE ${PREFIX})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                          --component simulator
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed: ${result}")
  endif()
endif()

set(program ${PREFIX}/bin/kdr7-simulator)
set(driver ${PREFIX}/bin/kdr7-headless)
set(entry ${PREFIX}/share/applications/kdr7-simulator.desktop)
set(icon ${PREFIX}/share/icons/hicolor/scalable/apps/kdr7-simulator.svg)
set(metainfo ${PREFIX}/share/metainfo/com.tovek.kdr7simulator.metainfo.xml)
set(man_pages ${PREFIX}/share/man/man1/kdr7-simulator.1.gz
              ${PREFIX}/share/man/man1/kdr7-headless.1.gz)
set(demo ${PREFIX}/share/kdr7-simulator/demo-flight.txt)
foreach(path ${program} ${driver} ${entry} ${icon} ${metainfo} ${man_pages} ${demo})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
foreach(path ${program} ${driver})
  execute_process(COMMAND test -x ${path} RESULT_VARIABLE executable)
  if(NOT executable EQUAL 0)
    message(FATAL_ERROR "not executable: ${path}")
  endif()
endforeach()

file(STRINGS ${entry} lines)
foreach(expected "[Desktop Entry]" "Type=Application" "Name=Tovek KDR-7 Simulator"
                 "Exec=kdr7-simulator" "Icon=kdr7-simulator")
  list(FIND lines "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${entry} lacks the line '${expected}'")
  endif()
endforeach()

file(READ ${icon} svg)
if(NOT svg MATCHES "<svg[^>]*xmlns=\"http://www.w3.org/2000/svg\"")
  message(FATAL_ERROR "${icon} is not an SVG picture")
endif()

# Desktops skip an entry their parser rejects, and software centres skip metadata that fails
# validation; --no-net keeps the check to the file itself.
foreach(check "desktop-file-validate;${entry}" "appstreamcli;validate;--no-net;${metainfo}")
  execute_process(COMMAND ${check} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    list(JOIN check " " command)
    message(FATAL_ERROR "${command} failed (${result}):\n${out}")
  endif()
endforeach()
file(READ ${metainfo} metadata)
string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]+)</launchable>" launchable "${metadata}")
if(NOT EXISTS ${PREFIX}/share/applications/${CMAKE_MATCH_1})
  message(FATAL_ERROR "${metainfo} launches '${CMAKE_MATCH_1}', which is not installed")
endif()

# A manual page must format without a single groff warning (-ww: all of them).
foreach(page ${man_pages})
  execute_process(COMMAND gzip -dc ${page} COMMAND groff -man -ww -z
                  RESULT_VARIABLE result ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page} does not format cleanly (${result}):\n${warnings}")
  endif()
endforeach()
message(STATUS "installed: both programs, menu entry, icon, AppStream metadata, manual pages")
