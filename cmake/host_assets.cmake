# The game's data files in a cross build, drawn by the build machine's
# generator (from DROPHAVEN_HOST_BUILD) into this build's game folder.
set(DROPHAVEN_ASSET_FILES)
foreach(name pictures.dph Intro.dph back1.dph credits.dph palette.dph intro.pal credits.pal help.txt)
  list(APPEND DROPHAVEN_ASSET_FILES ${DROPHAVEN_GAME_DIR}/${name})
endforeach()
add_custom_command(
  OUTPUT ${DROPHAVEN_ASSET_FILES}
  COMMAND host::drophaven-assetgen ${DROPHAVEN_GAME_DIR} ${CMAKE_SOURCE_DIR}/assets
  DEPENDS host::drophaven-assetgen ${CMAKE_SOURCE_DIR}/assets/help.txt
  COMMENT "Drawing the game's pictures and palettes with the build machine's generator"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${DROPHAVEN_ASSET_FILES})
