# The game in a web page, built with emscripten (scripts/build-web.sh runs
# it): the game's code, the machine and the web backend, and nothing that
# needs a native library. The font table and the game's files are made by
# the native tools of another build (DROPHAVEN_FONTC, DROPHAVEN_ASSETGEN).
set(DROPHAVEN_FONTC "" CACHE FILEPATH "drophaven-fontc of a native build")
set(DROPHAVEN_ASSETGEN "" CACHE FILEPATH "drophaven-assetgen of a native build")
set(DROPHAVEN_WEB_DIST ${CMAKE_BINARY_DIR}/dist CACHE PATH
    "where the site (web/) and the single-file page go")
foreach(tool DROPHAVEN_FONTC DROPHAVEN_ASSETGEN)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} must name the tool of a native build")
  endif()
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The search is vector code: without WebAssembly's SIMD it runs several
# times slower. Its SSE form (a multiply-add of 16-bit pairs) maps onto
# WebAssembly's own instructions and runs a tenth faster than the plain one.
add_compile_options(-msimd128 -msse4.1 -fno-exceptions)

add_library(drophaven_includes INTERFACE)
target_include_directories(drophaven_includes INTERFACE ${CMAKE_SOURCE_DIR}/src)
add_subdirectory(src/engine)
add_subdirectory(src/ai)
add_subdirectory(src/video)
add_subdirectory(src/files)
add_subdirectory(src/screens)

set(web_font_table ${CMAKE_BINARY_DIR}/font8x16_table.cpp)
add_custom_command(
  OUTPUT ${web_font_table}
  COMMAND ${DROPHAVEN_FONTC} ${CMAKE_SOURCE_DIR}/assets/font8x16.txt ${web_font_table}
  DEPENDS ${DROPHAVEN_FONTC} ${CMAKE_SOURCE_DIR}/assets/font8x16.txt
  COMMENT "Converting the text font"
  VERBATIM)
add_library(drophaven_font STATIC src/platform/font/font8x16.cpp ${web_font_table})
target_link_libraries(drophaven_font PUBLIC drophaven_includes)
add_subdirectory(src/platform/machine)

set(web_files)
foreach(name pictures.dph Intro.dph back1.dph credits.dph palette.dph intro.pal credits.pal help.txt)
  list(APPEND web_files ${DROPHAVEN_GAME_DIR}/${name})
endforeach()
add_custom_command(
  OUTPUT ${web_files}
  COMMAND ${DROPHAVEN_ASSETGEN} ${DROPHAVEN_GAME_DIR} ${CMAKE_SOURCE_DIR}/assets
  DEPENDS ${DROPHAVEN_ASSETGEN} ${CMAKE_SOURCE_DIR}/assets/help.txt
  COMMENT "Drawing the game's pictures and palettes"
  VERBATIM)

set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
add_executable(drophaven-web
  ${web_dir}/web_backend.cpp
  ${web_dir}/web_display.cpp
  ${web_dir}/web_host_js.cpp
  ${web_dir}/web_input.cpp
  ${web_dir}/web_keys.cpp
  ${web_dir}/web_main.cpp)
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
  -sEXPORTED_FUNCTIONS=[_main,_WebViewport,_WebPointerMove,_WebPointerButton,_WebTouch,_WebLeave,_WebPendingInput]
  # The game's loops wait for the browser inside HostWait.
  -sASYNCIFY=1
  -sASYNCIFY_IMPORTS=[HostWait]
  -sASYNCIFY_STACK_SIZE=16384
  -sMALLOC=emmalloc
  -sTEXTDECODER=2)

set(web_page ${web_dir}/page/index.html ${web_dir}/page/page.js)
set(web_site ${DROPHAVEN_WEB_DIST}/web/index.html ${DROPHAVEN_WEB_DIST}/web/drophaven.js
    ${DROPHAVEN_WEB_DIST}/web/drophaven.wasm ${DROPHAVEN_WEB_DIST}/web/drophaven.data
    ${DROPHAVEN_WEB_DIST}/drophaven.html)
add_custom_command(
  OUTPUT ${web_site}
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/assemble_site.py ${web_dir}/page
          $<TARGET_FILE_DIR:drophaven-web>/drophaven.js
          $<TARGET_FILE_DIR:drophaven-web>/drophaven.wasm
          ${DROPHAVEN_WEB_DIST}/web ${DROPHAVEN_WEB_DIST}/drophaven.html ${web_files}
  DEPENDS drophaven-web ${web_files} ${web_page} ${web_dir}/assemble_site.py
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
