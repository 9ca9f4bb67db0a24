# The Windows build (cross-compiled with cmake/mingw-w64-x86_64.cmake): what
# differs from the native one, kept in one place.
#
# The build machine's tools run its font converter and picture generator,
# and its headless runner is what the Windows one is compared with.
include(cmake/host_tools_import.cmake)

# The version the Windows program, its version information and its packages
# carry: the project's.
if(PROJECT_VERSION)
  set(DROPHAVEN_VERSION ${PROJECT_VERSION})
else()
  set(DROPHAVEN_VERSION 0.0.0)
endif()

# The program's icon (src/platform/win32), which the installer shows too.
set(DROPHAVEN_ICON_FILE ${CMAKE_BINARY_DIR}/drophaven.ico)

# No link time in the programs: the same source makes the same bytes.
add_link_options(-Wl,--no-insert-timestamp)

# No SDL for this target, and no benchmark library.
set(DROPHAVEN_SDL OFF)
set(DROPHAVEN_BENCH OFF)

# The whole picture through StretchDIBits and the file layer's wide calls.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# pkg-config answers for this target, not from the build machine's files.
# Only stb, which is headers alone, comes from the build machine: its folder
# is reached through a link, so that no other header of the build machine can
# stand in for the target's, and its PNG writer is compiled here as the
# library "stb" that the native build finds ready-made.
set(host_headers ${CMAKE_BINARY_DIR}/build-machine-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK /usr/include/stb ${host_headers}/stb SYMBOLIC)
file(WRITE ${CMAKE_BINARY_DIR}/pkgconfig/stb.pc
     "Name: stb\nDescription: image files\nVersion: 0.0\nCflags: -I${host_headers}\nLibs: -lstb\n")
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_BINARY_DIR}/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
file(WRITE ${CMAKE_BINARY_DIR}/stb_code.c
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(stb STATIC ${CMAKE_BINARY_DIR}/stb_code.c)
target_include_directories(stb PUBLIC ${host_headers})

# GoogleTest from Debian's sources, built for this target (it names its
# targets GTest::gtest and GTest::gtest_main as the installed one does); a
# build without tests needs none.
if(DROPHAVEN_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Test programs run under Wine, in a prefix of their own inside this build
# folder (made once per test run by the wine_fixture test).
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_SOURCE_DIR}/tests/win32/wine_run.sh ${CMAKE_BINARY_DIR}/wine)
