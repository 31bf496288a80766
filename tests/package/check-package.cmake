# Builds the Debian package, unpacks it into a scratch root (as dpkg would install it, without
# touching the system) and checks what a user gets: its name and version, dependencies found by
# dpkg-shlibdeps, the same installed tree a plain install gives, the licences, the icons in every
# size, lintian's verdict, and the packaged driver running on its own system libraries.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}/out
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed (${result}):\n${out}")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${WORK}/out/kdr7-simulator_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB built ${WORK}/out/*.deb)
  message(FATAL_ERROR "no ${deb}; cpack wrote: ${built}")
endif()

# The control fields, one "Name: value" a line.
execute_process(COMMAND dpkg-deb --field ${deb} Package Version Architecture Depends
                OUTPUT_VARIABLE control RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${deb}")
endif()
foreach(expected "Package: kdr7-simulator" "Version: ${VERSION}" "Architecture: ${arch}")
  string(FIND "${control}" "${expected}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the control fields lack '${expected}':\n${control}")
  endif()
endforeach()
# Found in the binaries, with the version their symbols need: the C library and the window's Qt.
foreach(library libc6 libqt6widgets6)
  if(NOT control MATCHES "Depends: [^\n]*${library} \\(>= [^)]+\\)")
    message(FATAL_ERROR "Depends lacks ${library}:\n${control}")
  endif()
endforeach()

set(root ${WORK}/root)
execute_process(COMMAND dpkg-deb --extract ${deb} ${root} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${deb}")
endif()
set(PREFIX ${root}/usr)
set(ALREADY_INSTALLED ON)
include(${SOURCE_DIR}/tests/gui/check-install.cmake)
# The whole tree together: the metadata's menu entry and icon are where software centres look.
execute_process(COMMAND appstreamcli validate-tree --no-net ${root}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed (${result}):\n${out}")
endif()

# The release notes a user and a software centre see name the version being installed, and the
# font licence travels with the programs that embed the fonts.
set(doc ${PREFIX}/share/doc/kdr7-simulator)
execute_process(COMMAND gzip -dc ${doc}/changelog.gz OUTPUT_VARIABLE changelog)
if(NOT changelog MATCHES "^kdr7-simulator \\(${VERSION}\\) ")
  message(FATAL_ERROR "the changelog's newest entry is not ${VERSION}")
endif()
file(READ ${PREFIX}/share/metainfo/com.tovek.kdr7simulator.metainfo.xml metadata)
string(FIND "${metadata}" "<release version=\"${VERSION}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the AppStream metadata lists no release ${VERSION}")
endif()
file(READ ${doc}/copyright copyright)
if(NOT copyright MATCHES "License: OFL-1.1\n SIL OPEN FONT LICENSE Version 1.1")
  message(FATAL_ERROR "${doc}/copyright lacks the font licence")
endif()

# The simulator's own licence covers every file the font stanza does not, in the words of the
# source's LICENSE; the metadata names both licences.
if(NOT copyright MATCHES "\nFiles: \\*\nCopyright: [0-9]+ [^\n]+\nLicense: MIT\n")
  message(FATAL_ERROR "${doc}/copyright has no 'Files: *' stanza under the MIT licence")
endif()
if(NOT copyright MATCHES "\nLicense: MIT\n Permission is hereby granted, free of charge")
  message(FATAL_ERROR "${doc}/copyright lacks the MIT licence text")
endif()
foreach(expected "<project_license>MIT AND OFL-1.1</project_license>" "<developer")
  string(FIND "${metadata}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the AppStream metadata lacks ${expected}")
  endif()
endforeach()

# The icon as pictures in the theme's sizes, each a PNG of just that size, beside the SVG.
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kdr7-simulator.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "no ${size} x ${size} icon: ${png}")
  endif()
  file(READ ${png} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 dimensions) # the IHDR's width and height
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" expected "${expected}")
  string(LENGTH "${expected}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(side "${zeros}${expected}")
  if(NOT header MATCHES "^89504e470d0a1a0a" OR NOT dimensions STREQUAL "${side}${side}")
    message(FATAL_ERROR "${png} is no ${size} x ${size} PNG picture (${header})")
  endif()
endforeach()

# lintian has nothing to say, down to its informational and pedantic notes.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian is missing: scripts/install-deps installs it")
endif()
execute_process(COMMAND ${LINTIAN} -I --pedantic ${deb}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[^\n]*running with root privileges[^\n]*\n?" "" err "${err}")
if(NOT result EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "lintian -I --pedantic (${result}):\n${out}${err}")
endif()

# The packaged driver runs on the system's libraries alone and draws what the built one draws.
set(driver ${PREFIX}/bin/kdr7-headless)
file(WRITE ${WORK}/on.txt "on\nshot on.png\n")
foreach(run packaged built)
  if(run STREQUAL packaged)
    set(program ${driver})
  else()
    set(program ${BUILT_DRIVER})
  endif()
  file(MAKE_DIRECTORY ${WORK}/${run})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
                          ${program} ${WORK}/on.txt ${WORK}/${run}
                  RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/${run}/on.png)
    message(FATAL_ERROR "the ${run} kdr7-headless failed (${result}): ${err}")
  endif()
endforeach()
file(READ ${WORK}/packaged/on.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the packaged driver's shot is no PNG picture")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/packaged/on.png
                        ${WORK}/built/on.png RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the packaged driver's shot differs from the built driver's")
endif()

# The version a user asks for is the package's, and the demo flight shipped with the program runs.
execute_process(COMMAND ${driver} --version WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out STREQUAL "kdr7-headless ${VERSION}\n")
  message(FATAL_ERROR "kdr7-headless --version gave ${result}: '${out}' ${err}")
endif()
set(demo ${PREFIX}/share/kdr7-simulator/demo-flight.txt)
execute_process(COMMAND ${driver} --gif demo.gif --every 50 --scale 1 ${demo} ${WORK}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/demo.gif)
  message(FATAL_ERROR "the packaged demo flight does not run (${result}): ${err}")
endif()

file(SIZE ${deb} size)
message(STATUS "${deb}: ${size} bytes")
