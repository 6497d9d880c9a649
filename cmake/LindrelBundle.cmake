# lindrel_add_bundle(NAME DIR [DEPENDS files-or-targets...])
#
# Packs the folder DIR into the asset bundle NAME at build time, as
# ${CMAKE_BINARY_DIR}/AssetBundles/desktop/NAME, with the lindrel-bundle tool
# (tools/bundler). The bundle is rebuilt when a file under DIR changes (files
# added or removed are seen at the next configure), or when anything in
# DEPENDS does. A target lindrel_bundle_NAME builds it and is part of `all`.
include_guard(GLOBAL)

function(lindrel_add_bundle name dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  get_filename_component(source_dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS LIST_DIRECTORIES false "${source_dir}/*")
  set(output "${CMAKE_BINARY_DIR}/AssetBundles/desktop/${name}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND lindrel-bundle "${output}" "${source_dir}"
    DEPENDS lindrel-bundle ${inputs} ${ARG_DEPENDS}
    COMMENT "Packing asset bundle ${name}"
    VERBATIM)
  add_custom_target(lindrel_bundle_${name} ALL DEPENDS "${output}")
endfunction()
