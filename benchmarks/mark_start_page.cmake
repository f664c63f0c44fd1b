# Copies the course pages into the probe's folder and adds to the copy of the start
# page the marker the probe looks for on screen: a 24 px square of one rare colour
# in the top right corner of the view, painted in the same frame as the page's text.
# Run with -D PAGES=folder -D DESTINATION=folder -D COLOUR=RRGGBB.
file(COPY "${PAGES}/" DESTINATION "${DESTINATION}")
set(start_page "课程资料.htm")
file(READ "${PAGES}/${start_page}" page)
string(REPLACE "<body>"
    "<body>\n<div style=\"position:fixed;top:0;right:0;width:24px;height:24px;background:#${COLOUR};z-index:2147483647\"></div>"
    marked "${page}")
if(marked STREQUAL page)
    message(FATAL_ERROR "${start_page} has no <body> tag for the probe's marker")
endif()
file(WRITE "${DESTINATION}/${start_page}" "${marked}")
