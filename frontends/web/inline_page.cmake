cmake_minimum_required(VERSION 3.22)
# Builds the one-file page: the controls, their style and the shared facts written by
# kdr7-page-facts (run by node), the page's own style, the face picture (as an inline SVG
# element), the demo flight, the module (its WebAssembly inside, as base64) and the page's
# scripts (the Communications box and the tools first, which page.js starts) put into page.html in place of their markers,
# once as the one file and once as the installable site's index.html. The facts are also
# written beside the page for its tests.
file(READ ${PAGE_DIR}/page.html page)
file(READ ${PAGE_DIR}/page.css style)
file(READ ${PAGE_DIR}/page.js script)
file(READ ${PAGE_DIR}/page_tools.js tools)
file(READ ${PAGE_DIR}/comms_box.js comms_box)
file(READ ${DEMO_FLIGHT} demo_flight)
file(READ ${MODULE} module)
file(READ ${FACE} face)
foreach(part html css json)
  # Node 18 and later fetch the module with a URL it cannot take; reading the file works.
  execute_process(COMMAND ${NODE} --no-experimental-fetch ${FACTS} ${part} OUTPUT_VARIABLE facts_${part}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "kdr7-page-facts ${part} failed: ${failed}")
  endif()
endforeach()

foreach(part module script tools comms_box demo_flight facts_json)
  string(FIND "${${part}}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "the ${part} holds '</script' and cannot be inlined")
  endif()
endforeach()
# Inside HTML the picture needs no XML declaration.
string(REGEX REPLACE "^<\\?xml[^>]*\\?>[\r\n]*" "" face "${face}")

string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@LAYOUT_CSS@" "${facts_css}" page "${page}")
string(REPLACE "@CONTROLS@" "${facts_html}" page "${page}")
string(REPLACE "@FACE@" "${face}" page "${page}")
string(REPLACE "@FACTS@" "${facts_json}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
string(REPLACE "@DEMO_FLIGHT@" "${demo_flight}" page "${page}")
string(REPLACE "@COMMS_BOX@" "${comms_box}" page "${page}")
string(REPLACE "@TOOLS@" "${tools}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
# The one file names nothing beside it; the site's index.html names its manifest and icon.
string(REPLACE "@INSTALL@" "" single "${page}")
file(WRITE ${OUTPUT}.part "${single}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
string(REPLACE "@INSTALL@" "<link rel=\"manifest\" href=\"manifest.webmanifest\">
<link rel=\"icon\" type=\"image/png\" href=\"icon-192.png\">
<link rel=\"apple-touch-icon\" href=\"icon-192.png\">
<meta name=\"theme-color\" content=\"#d8d8d8\">" site "${page}")
file(WRITE ${SITE_PAGE}.part "${site}")
file(RENAME ${SITE_PAGE}.part ${SITE_PAGE})
file(WRITE ${FACTS_JSON} "${facts_json}")
