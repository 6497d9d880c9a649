# Draws the mascot into bundle_sources/mascot and packs it as the "mascot" bundle. Nothing
# generated is committed.
set(LINDREL_MASCOT_FOLDER ${CMAKE_BINARY_DIR}/bundle_sources/mascot CACHE INTERNAL
    "the drawn mascot folder")
set(LINDREL_MASCOT_STAMP ${CMAKE_BINARY_DIR}/bundle_sources/.mascotgen-stamp)
# The folder is drawn whole each time, so a renamed part leaves nothing stale behind.
add_custom_command(
  OUTPUT ${LINDREL_MASCOT_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LINDREL_MASCOT_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LINDREL_MASCOT_FOLDER}
  COMMAND lindrel-mascotgen ${LINDREL_MASCOT_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E touch ${LINDREL_MASCOT_STAMP}
  DEPENDS lindrel-mascotgen
  COMMENT "Drawing the mascot"
  VERBATIM)
add_custom_target(lindrel_mascot_assets ALL DEPENDS ${LINDREL_MASCOT_STAMP})

include(${CMAKE_SOURCE_DIR}/cmake/LindrelBundle.cmake OPTIONAL)
if(COMMAND lindrel_add_bundle)
  lindrel_add_bundle(mascot ${LINDREL_MASCOT_FOLDER} DEPENDS ${LINDREL_MASCOT_STAMP})
endif()
