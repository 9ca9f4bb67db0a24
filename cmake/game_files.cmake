# The game's data files: their names as the game opens them, where a build
# puts them (its game folder), and the step that draws them there.
set(DROPHAVEN_DATA_FILES
    pictures.dph Intro.dph back1.dph credits.dph palette.dph intro.pal credits.pal help.txt)
set(DROPHAVEN_ASSET_FILES)
foreach(name ${DROPHAVEN_DATA_FILES})
  list(APPEND DROPHAVEN_ASSET_FILES ${DROPHAVEN_GAME_DIR}/${name})
endforeach()

# The target "assets": the files drawn into the game folder by GENERATOR, the
# art generator of this build or of the build machine (host::...).
function(drophaven_draw_assets generator)
  add_custom_command(
    OUTPUT ${DROPHAVEN_ASSET_FILES}
    COMMAND ${generator} ${DROPHAVEN_GAME_DIR} ${CMAKE_SOURCE_DIR}/assets
    DEPENDS ${generator} ${CMAKE_SOURCE_DIR}/assets/help.txt
    COMMENT "Drawing the game's pictures and palettes"
    VERBATIM)
  add_custom_target(assets ALL DEPENDS ${DROPHAVEN_ASSET_FILES})
endfunction()
