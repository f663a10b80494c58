# Fails when a rendering of the icon was made from another version of it:
# each one records the SHA-256 of its source (see ./render).
#   cmake -DICON=<32x32 png> -DRENDERINGS=<this folder> -P check-renderings.cmake
file(SHA256 "${ICON}" want)
set(stale "")
foreach(name kalmeno-64.png kalmeno-128.png kalmeno.svg)
  file(STRINGS "${RENDERINGS}/${name}" note REGEX "sha256 [0-9a-f]+")
  string(REGEX MATCH "sha256 ([0-9a-f]+)" _ "${note}")
  if(NOT CMAKE_MATCH_1 STREQUAL want)
    list(APPEND stale ${name})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "Not rendered from the current ${ICON}: ${stale}\n"
    "Run packaging/icons/render again.")
endif()
