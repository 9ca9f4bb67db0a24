# The web page (emscripten, scripts/build-web.sh): what differs from the
# native build, kept in one place. The game's code, the machine and the web
# backend only (src/platform/web/web_build.cmake); nothing that needs a
# native library, and the build machine's tools draw the font and the art.
include(cmake/host_tools_import.cmake)
set(DROPHAVEN_SDL OFF)
set(DROPHAVEN_TESTS OFF)
set(DROPHAVEN_BENCH OFF)

# The search is vector code: without WebAssembly's SIMD it runs several
# times slower. Its SSE form (a multiply-add of 16-bit pairs) maps onto
# WebAssembly's own instructions and runs a tenth faster than the plain one.
add_compile_options(-msimd128 -msse4.1 -fno-exceptions)
