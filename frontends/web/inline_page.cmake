cmake_minimum_required(VERSION 3.22)
# Builds the one-file page: the style, the face picture (as an inline SVG element), the module
# (its WebAssembly inside, as base64) and the page's script put into page.html in place of their
# markers.
file(READ ${PAGE_DIR}/page.html page)
file(READ ${PAGE_DIR}/page.css style)
file(READ ${PAGE_DIR}/page.js script)
file(READ ${MODULE} module)
file(READ ${FACE} face)

foreach(part module script)
  string(FIND "${${part}}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "the ${part} holds '</script' and cannot be inlined")
  endif()
endforeach()
# Inside HTML the picture needs no XML declaration.
string(REGEX REPLACE "^<\\?xml[^>]*\\?>[\r\n]*" "" face "${face}")

string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@FACE@" "${face}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
