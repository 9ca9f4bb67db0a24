# The game's data files: their names as the game opens them, where a build
# puts them (its game folder), and the step that draws them there.
set(DROPHAVEN_DATA_FILES
    pictures.dph Intro.dph back1.dph credits.dph palette.dph intro.pal credits.pal help.txt)
set(DROPHAVEN_ASSET_FILES)
foreach(name ${DROPHAVEN_DATA_FILES})
  list(APPEND DROPHAVEN_ASSET_FILES ${DROPHAVEN_GAME_DIR}/${name})
endforeach()

# Everything else that needs the names takes them from this list, made by
# the build: the C++ code and its tests include "generated/game_files.h"
# (drophaven_includes), the installer includes game_files.nsh, and every shell
# test gets them from drophaven_shell_test (tests/CMakeLists.txt).
set(DROPHAVEN_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/include)
set(DROPHAVEN_GAME_FILES_NSH ${CMAKE_BINARY_DIR}/generated/game_files.nsh)
list(LENGTH DROPHAVEN_DATA_FILES game_file_count)
list(TRANSFORM DROPHAVEN_DATA_FILES REPLACE "^(.+)$" "\"\\1\"" OUTPUT_VARIABLE quoted)
list(JOIN quoted ", " game_file_names)
file(CONFIGURE OUTPUT ${DROPHAVEN_GENERATED_INCLUDE}/generated/game_files.h @ONLY CONTENT
"// Made by the build from cmake/game_files.cmake: the game's data files, by
// the names the game opens them with (\"data.dph\" is the player's own).
#pragma once

inline constexpr int GameFileCount = @game_file_count@;
inline constexpr const char* const GameFiles[GameFileCount] = {@game_file_names@};
")
list(TRANSFORM quoted PREPEND "  !insertmacro \${Macro} " OUTPUT_VARIABLE lines)
list(JOIN lines "\n" game_file_lines)
file(CONFIGURE OUTPUT ${DROPHAVEN_GAME_FILES_NSH} @ONLY CONTENT
"; Made by the build from cmake/game_files.cmake: the game's data files.
; !insertmacro ForEachGameFile NAME inserts the macro NAME for each file.
!macro ForEachGameFile Macro
@game_file_lines@
!macroend
")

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
