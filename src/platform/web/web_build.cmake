# The game in a web page (cmake/web.cmake): the game's libraries are already
# added; here the font, the machine, the art drawn by the build machine's
# generator, the page's program and the site.
set(DROPHAVEN_WEB_DIST ${CMAKE_BINARY_DIR}/dist CACHE PATH
    "where the site (web/) and the single-file page go")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_subdirectory(src/platform/font)
add_subdirectory(src/platform/machine)
drophaven_draw_assets(host::drophaven-assetgen)

set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
add_executable(drophaven-web
  ${web_dir}/web_backend.cpp
  ${web_dir}/web_display.cpp
  ${web_dir}/web_host_js.cpp
  ${web_dir}/web_input.cpp
  ${web_dir}/web_keys.cpp
  ${web_dir}/web_main.cpp
  ${web_dir}/web_warm_up.cpp)
target_link_libraries(drophaven-web PRIVATE drophaven_screens drophaven_machine)
# Debian's emscripten runs its JavaScript tools with the node on the PATH,
# which must find Debian's acorn.
if(EXISTS /usr/share/nodejs/acorn)
  set_property(TARGET drophaven-web PROPERTY CXX_LINKER_LAUNCHER
               ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
set_target_properties(drophaven-web PROPERTIES OUTPUT_NAME drophaven SUFFIX .js)
target_link_options(drophaven-web PRIVATE
  -msimd128
  -sENVIRONMENT=web
  -sMODULARIZE=1
  -sEXPORT_NAME=createDrophaven
  -sINCOMING_MODULE_JS_API=[instantiateWasm,onAbort]
  -sEXPORTED_FUNCTIONS=[_main,_WebViewport,_WebPointerMove,_WebPointerButton,_WebTouch,_WebWheel,_WebLeave,_WebPendingInput,_WebWarmUpStep]
  # The game's loops wait for the browser inside HostWait.
  -sASYNCIFY=1
  -sASYNCIFY_IMPORTS=[HostWait]
  -sASYNCIFY_STACK_SIZE=16384
  -sMALLOC=emmalloc
  # The picture is scaled to its size on the screen, which a large screen
  # makes larger than the memory the page starts with.
  -sALLOW_MEMORY_GROWTH=1
  -sTEXTDECODER=2)

# The page's icons and the art of its own screens, drawn by the build
# machine's icon generator.
set(web_art ${CMAKE_BINARY_DIR}/page-art)
set(web_art_files)
foreach(name icon-32.png icon-192.png icon-512.png icon-maskable.png backdrop.png look.json)
  list(APPEND web_art_files ${web_art}/${name})
endforeach()
add_custom_command(
  OUTPUT ${web_art_files}
  COMMAND host::drophaven-icongen --web ${web_art}
  DEPENDS host::drophaven-icongen
  COMMENT "Drawing the page's icons and screens"
  VERBATIM)

file(GLOB web_page CONFIGURE_DEPENDS ${web_dir}/page/*)
set(web_site)
foreach(name index.html drophaven.js drophaven.wasm drophaven.data icon-192.png icon-512.png sw.js
        icon-maskable.png manifest.webmanifest LICENSE.txt)
  list(APPEND web_site ${DROPHAVEN_WEB_DIST}/web/${name})
endforeach()
list(APPEND web_site ${DROPHAVEN_WEB_DIST}/drophaven.html)
add_custom_command(
  OUTPUT ${web_site}
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/assemble_site.py ${web_dir}/page ${web_art}
          $<TARGET_FILE_DIR:drophaven-web>/drophaven.js
          $<TARGET_FILE_DIR:drophaven-web>/drophaven.wasm ${CMAKE_SOURCE_DIR}/LICENSE
          ${DROPHAVEN_WEB_DIST}/web ${DROPHAVEN_WEB_DIST}/drophaven.html ${DROPHAVEN_ASSET_FILES}
  DEPENDS drophaven-web ${DROPHAVEN_ASSET_FILES} ${web_art_files} ${web_page} ${CMAKE_SOURCE_DIR}/LICENSE
          ${web_dir}/assemble_site.py
  COMMENT "Putting the page together"
  VERBATIM)
add_custom_target(web-site ALL DEPENDS ${web_site})

# The computer's move timed in the page's build, beside the native build of
# the same program (bench/web/web_figures.sh builds and runs both).
add_executable(drophaven-move-bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/move_bench.cpp)
target_link_libraries(drophaven-move-bench PRIVATE drophaven_ai drophaven_machine)
target_link_options(drophaven-move-bench PRIVATE -msimd128 -sENVIRONMENT=web -sASYNCIFY=1)
set_target_properties(drophaven-move-bench PROPERTIES SUFFIX .js)
if(EXISTS /usr/share/nodejs/acorn)
  set_property(TARGET drophaven-move-bench PROPERTY CXX_LINKER_LAUNCHER
               ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
