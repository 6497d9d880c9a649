# cmake -DAUTHORED=dir -DGENERATED=dir -DSTAGING=dir -DSTAMP=file -P StageGameBundle.cmake
#
# Rebuilds the "game" bundle's staging folder from the authored assets/game/ (a JSON asset is
# named without its extension, as the game loads "BoardLayout") and the generated board images.
# Either source may be missing.
file(REMOVE_RECURSE ${STAGING})
file(MAKE_DIRECTORY ${STAGING})
if(EXISTS ${AUTHORED})
  file(GLOB_RECURSE authored RELATIVE ${AUTHORED} ${AUTHORED}/*)
  foreach(rel IN LISTS authored)
    get_filename_component(name ${rel} NAME)
    if(name MATCHES "^\\.")
      continue()
    endif()
    string(REGEX REPLACE "\\.json$" "" asset ${rel})
    configure_file(${AUTHORED}/${rel} ${STAGING}/${asset} COPYONLY)
  endforeach()
endif()
if(EXISTS ${GENERATED})
  file(COPY ${GENERATED}/ DESTINATION ${STAGING})
endif()
file(WRITE ${STAMP} "staged\n")
