# Cross-compiling Drophaven for 64-bit Windows with Debian's mingw-w64 (GCC).
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DDROPHAVEN_HOST_BUILD=build
# The data files come from the native build's generator (DROPHAVEN_HOST_BUILD).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DROPHAVEN_MINGW_TRIPLE x86_64-w64-mingw32)
# The POSIX thread model: GCC 12's std::mutex, which GoogleTest needs, exists
# only there. Linked statically (below), so no thread DLL goes with the game.
find_program(CMAKE_C_COMPILER NAMES ${DROPHAVEN_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${DROPHAVEN_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${DROPHAVEN_MINGW_TRIPLE}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${DROPHAVEN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One drophaven.exe that needs no DLL beside it: the C and C++ run-times and
# the thread library go into the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
