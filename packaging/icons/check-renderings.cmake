# Fails when a rendering of the icon was made from another drawing of it:
# each one records the digest of its source image (see ./render).
#   cmake -DICON=<32x32 png> -DRENDERINGS=<this folder> -P check-renderings.cmake

# SHA-256 of the hex text of the PNG's chunks (type and data), leaving out the
# dates and texts that drawing tools stamp, so that drawing the same pixels
# again does not count as a change.
function(png_image_digest path out)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" total)
  set(pos 16)
  set(kept "")
  while(pos LESS total)
    string(SUBSTRING "${hex}" ${pos} 8 length_hex)
    math(EXPR length "0x${length_hex}")
    math(EXPR type_pos "${pos} + 8")
    math(EXPR chunk_chars "8 + 2 * ${length}")
    string(SUBSTRING "${hex}" ${type_pos} 8 type)
    string(SUBSTRING "${hex}" ${type_pos} ${chunk_chars} chunk)
    # tIME, tEXt, zTXt, iTXt
    if(NOT type MATCHES "^(74494d45|74455874|7a545874|69545874)$")
      string(APPEND kept "${chunk}")
    endif()
    math(EXPR pos "${pos} + 16 + ${chunk_chars}")
  endwhile()
  string(SHA256 digest "${kept}")
  set(${out} ${digest} PARENT_SCOPE)
endfunction()

png_image_digest("${ICON}" want)
set(stale "")
foreach(name kalmeno-64.png kalmeno-128.png kalmeno.svg)
  file(STRINGS "${RENDERINGS}/${name}" note REGEX "image sha256 [0-9a-f]+")
  string(REGEX MATCH "image sha256 ([0-9a-f]+)" _ "${note}")
  if(NOT CMAKE_MATCH_1 STREQUAL want)
    list(APPEND stale ${name})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "Not rendered from the current ${ICON}: ${stale}\n"
    "Run packaging/icons/render again.")
endif()
