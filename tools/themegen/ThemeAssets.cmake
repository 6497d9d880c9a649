# Draws the theme art at build time and packs two bundles:
#   "themes": bundle_sources/themes, everything lindrel-themegen writes there (Catalog.h);
#   "game":   bundle_sources/game, a staging folder holding a copy of assets/game/ (the authored
#             board layout; the folder may not exist yet) and the generated board images.
# Nothing generated is committed.
set(LINDREL_BUNDLE_SOURCES ${CMAKE_BINARY_DIR}/bundle_sources)
set(LINDREL_THEMES_FOLDER ${LINDREL_BUNDLE_SOURCES}/themes CACHE INTERNAL "the drawn themes folder")
set(LINDREL_GAME_ART_FOLDER ${LINDREL_BUNDLE_SOURCES}/game_art CACHE INTERNAL
    "the drawn board images folder")
set(LINDREL_GAME_FOLDER ${LINDREL_BUNDLE_SOURCES}/game CACHE INTERNAL "the game bundle's staging folder")
set(LINDREL_THEMEGEN_STAMP ${LINDREL_BUNDLE_SOURCES}/.themegen-stamp)

# The generator rewrites both folders whole; the old ones go first so a renamed image leaves
# nothing stale behind.
add_custom_command(
  OUTPUT ${LINDREL_THEMEGEN_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LINDREL_THEMES_FOLDER} ${LINDREL_GAME_ART_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LINDREL_BUNDLE_SOURCES}
  COMMAND lindrel-themegen ${LINDREL_BUNDLE_SOURCES} --fonts ${LINDREL_THEMEGEN_FONT_DIR}
  DEPENDS lindrel-themegen
  COMMENT "Drawing the card, back and background themes"
  VERBATIM)
add_custom_target(lindrel_theme_assets ALL DEPENDS ${LINDREL_THEMEGEN_STAMP})

file(GLOB_RECURSE LINDREL_GAME_AUTHORED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/game/*)
set(LINDREL_GAME_STAMP ${LINDREL_BUNDLE_SOURCES}/.game-staged)
add_custom_command(
  OUTPUT ${LINDREL_GAME_STAMP}
  COMMAND ${CMAKE_COMMAND} -DAUTHORED=${CMAKE_SOURCE_DIR}/assets/game
          -DGENERATED=${LINDREL_GAME_ART_FOLDER} -DSTAGING=${LINDREL_GAME_FOLDER}
          -DSTAMP=${LINDREL_GAME_STAMP} -P ${CMAKE_CURRENT_LIST_DIR}/StageGameBundle.cmake
  DEPENDS ${LINDREL_THEMEGEN_STAMP} ${LINDREL_GAME_AUTHORED}
          ${CMAKE_CURRENT_LIST_DIR}/StageGameBundle.cmake
  COMMENT "Staging the game bundle"
  VERBATIM)
add_custom_target(lindrel_game_assets ALL DEPENDS ${LINDREL_GAME_STAMP})

include(${CMAKE_SOURCE_DIR}/cmake/LindrelBundle.cmake OPTIONAL)
if(COMMAND lindrel_add_bundle)
  lindrel_add_bundle(themes ${LINDREL_THEMES_FOLDER} DEPENDS ${LINDREL_THEMEGEN_STAMP})
  lindrel_add_bundle(game ${LINDREL_GAME_FOLDER} DEPENDS ${LINDREL_GAME_STAMP})
endif()
