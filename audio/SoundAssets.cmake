# Synthesizes the game's sounds at build time into the folder of the "sounds" bundle, beside the
# clip-settings asset. Nothing generated is committed.
set(LINDREL_SOUND_FOLDER ${CMAKE_BINARY_DIR}/bundle_sources/sounds CACHE INTERNAL
    "the built sounds folder")
set(LINDREL_SOUND_NAMES bg_music card_move card_pickup card_wrong deal_cards complete_board undo
    hint win wand_used coins charge_bar click_button card_foundation fireworks coin_hit)
set(LINDREL_SOUND_FILES)
foreach(name IN LISTS LINDREL_SOUND_NAMES)
  list(APPEND LINDREL_SOUND_FILES ${LINDREL_SOUND_FOLDER}/${name}.wav)
endforeach()
add_custom_command(
  OUTPUT ${LINDREL_SOUND_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LINDREL_SOUND_FOLDER}
  COMMAND lindrel-soundgen ${LINDREL_SOUND_FOLDER}
  DEPENDS lindrel-soundgen
  COMMENT "Synthesizing the game's sounds"
  VERBATIM)
add_custom_command(
  OUTPUT ${LINDREL_SOUND_FOLDER}/AudioClipSettings
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/AudioClipSettings.json
          ${LINDREL_SOUND_FOLDER}/AudioClipSettings
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/AudioClipSettings.json
  VERBATIM)
add_custom_target(lindrel_sound_assets ALL
  DEPENDS ${LINDREL_SOUND_FILES} ${LINDREL_SOUND_FOLDER}/AudioClipSettings)

include(${CMAKE_SOURCE_DIR}/cmake/LindrelBundle.cmake OPTIONAL)
if(COMMAND lindrel_add_bundle)
  lindrel_add_bundle(sounds ${LINDREL_SOUND_FOLDER}
    DEPENDS ${LINDREL_SOUND_FILES} ${LINDREL_SOUND_FOLDER}/AudioClipSettings)
endif()
