# cmake -DSRC=<assets/> -DDST=<build>/assets -P OverlayAssets.cmake
# Copies the authored files over the generated ones and writes the manifest.
file(GLOB_RECURSE authored RELATIVE ${SRC} ${SRC}/*)
foreach(rel IN LISTS authored)
  # Notes for people, not content.
  if(rel MATCHES "(^|/)README\\.md$" OR rel STREQUAL "manifest.txt")
    continue()
  endif()
  get_filename_component(dir ${DST}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SRC}/${rel} ${DST}/${rel} ONLY_IF_DIFFERENT)
endforeach()

file(GLOB_RECURSE all RELATIVE ${DST} ${DST}/*)
list(REMOVE_ITEM all manifest.txt)
list(SORT all)
list(JOIN all "\n" text)
file(WRITE ${DST}/manifest.txt "${text}\n")
