# cmake -DSRC=<web/page> -DMAIN=<bundle> -DWORKER=<bundle> -DDATA=<data script> -DOUT=<file> -P assemble.cmake
# Fills the markers of index.html with the joined style sheets, the city table,
# the map Worker's bundle (a non-running text block) and the page's bundle (its
# one inline classic script). Only the template is searched for markers, so
# nothing inside the inserted sources is ever rewritten.
include(${SRC}/parts.cmake)

function(join_files out_var)
  set(acc "")
  foreach(f IN LISTS ARGN)
    file(READ ${SRC}/${f} part)
    string(APPEND acc "${part}")
  endforeach()
  set(${out_var} "${acc}" PARENT_SCOPE)
endfunction()

file(READ ${SRC}/index.html rest)
# The kernel's SHA-256 from the data script's comment line, for the page to check the bytes against.
file(READ ${DATA} data_head LIMIT 256)
if(NOT data_head MATCHES "SHA-256: ([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]) ")
  message(FATAL_ERROR "the data script ${DATA} carries no SHA-256 on its first line")
endif()
string(REPLACE "@KERNEL_SHA256@" "${CMAKE_MATCH_1}" rest "${rest}")
join_files(styles ${PAGE_STYLES})
join_files(cities ${PAGE_CITY_DATA})
file(READ ${WORKER} worker)
file(READ ${MAIN} main)
# Either bundle ending its element early would cut the page.
foreach(var IN ITEMS worker main)
  string(TOLOWER "${${var}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the ${var} bundle holds </script at ${at}")
  endif()
endforeach()

set(page "")
foreach(pair IN ITEMS "/*@STYLES@*/|styles" "@CITY_DATA@|cities" "/*@MAP_WORKER@*/|worker" "/*@MAIN_SCRIPT@*/|main")
  string(FIND "${pair}" "|" bar)
  string(SUBSTRING "${pair}" 0 ${bar} marker)
  math(EXPR vstart "${bar} + 1")
  string(SUBSTRING "${pair}" ${vstart} -1 var)
  string(FIND "${rest}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "index.html lacks the marker ${marker} (markers must appear in the order styles, city data, map Worker, main script)")
  endif()
  string(LENGTH "${marker}" mlen)
  string(SUBSTRING "${rest}" 0 ${at} head)
  math(EXPR tail_at "${at} + ${mlen}")
  string(SUBSTRING "${rest}" ${tail_at} -1 rest)
  string(APPEND page "${head}${${var}}")
endforeach()
string(APPEND page "${rest}")
file(WRITE ${OUT} "${page}")
