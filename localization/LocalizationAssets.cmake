# Builds the localization assets into the bundle folders the game reads:
#   bundle_sources/localization/LocalizationDatabase  (from assets/localization)
#   bundle_sources/fonts/Fonts_*                      (FontData naming system font files)
# Font files come from the Debian packages of scripts/packages.txt and are referenced by path,
# never copied into the repository.
set(LINDREL_FONT_LATIN_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    CACHE FILEPATH "Latin, Cyrillic and Hebrew face (regular), with the card suits")
set(LINDREL_FONT_LATIN_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    CACHE FILEPATH "Latin, Cyrillic and Hebrew face (bold)")
set(LINDREL_FONT_CJK /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
    CACHE FILEPATH "Japanese and Chinese face")
set(LINDREL_FONT_DEVANAGARI /usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf
    CACHE FILEPATH "Devanagari face")
foreach(font LINDREL_FONT_LATIN_REGULAR LINDREL_FONT_LATIN_BOLD LINDREL_FONT_CJK LINDREL_FONT_DEVANAGARI)
  if(NOT EXISTS ${${font}})
    message(WARNING "${font} (${${font}}) is missing: install the font packages of scripts/packages.txt")
  endif()
endforeach()

set(LINDREL_BUNDLE_ROOT ${CMAKE_BINARY_DIR}/bundle_sources)
set(LINDREL_LOCALIZATION_SOURCES ${CMAKE_SOURCE_DIR}/assets/localization)
set(LINDREL_LOCALIZATION_DATABASE ${LINDREL_BUNDLE_ROOT}/localization/LocalizationDatabase
    CACHE INTERNAL "the built localization database asset")
set(LINDREL_FONT_BUNDLE ${LINDREL_BUNDLE_ROOT}/fonts CACHE INTERNAL "the built font bundle folder")

foreach(fontData Fonts_Latin Fonts_CJK Fonts_Devanagari)
  configure_file(${LINDREL_LOCALIZATION_SOURCES}/fonts/${fontData}.json.in
                 ${LINDREL_FONT_BUNDLE}/${fontData} @ONLY)
endforeach()

file(GLOB LINDREL_LOCALIZATION_TABLES CONFIGURE_DEPENDS ${LINDREL_LOCALIZATION_SOURCES}/tables/*.json)
add_custom_command(
  OUTPUT ${LINDREL_LOCALIZATION_DATABASE}
  COMMAND lindrel-locdb ${LINDREL_LOCALIZATION_DATABASE}
          ${LINDREL_LOCALIZATION_SOURCES}/languages.json ${LINDREL_LOCALIZATION_SOURCES}/tables
  DEPENDS lindrel-locdb ${LINDREL_LOCALIZATION_SOURCES}/languages.json ${LINDREL_LOCALIZATION_TABLES}
  COMMENT "Assembling the localization database"
  VERBATIM)
add_custom_target(lindrel_localization_assets ALL DEPENDS ${LINDREL_LOCALIZATION_DATABASE})

include(${CMAKE_SOURCE_DIR}/cmake/LindrelBundle.cmake OPTIONAL)
if(COMMAND lindrel_add_bundle)
  lindrel_add_bundle(localization ${LINDREL_BUNDLE_ROOT}/localization
    DEPENDS ${LINDREL_LOCALIZATION_DATABASE})
  lindrel_add_bundle(fonts ${LINDREL_FONT_BUNDLE})
endif()
