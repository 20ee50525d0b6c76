# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (g++-mingw-w64-x86-64-posix)
# and runs what it builds under Wine (wine64), headless, in a Wine prefix inside the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSARY_MINGW_TARGET x86_64-w64-mingw32)
# The posix threading variant: the win32 one of GCC 12 has no std::thread or std::mutex.
find_program(CMAKE_CXX_COMPILER NAMES ${TESSARY_MINGW_TARGET}-g++-posix REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${TESSARY_MINGW_TARGET}-gcc-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TESSARY_MINGW_TARGET}-windres)

# Libraries and headers come from the MinGW-w64 tree only, never from the Linux system.
set(CMAKE_FIND_ROOT_PATH /usr/${TESSARY_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime (libstdc++, libgcc, winpthread) is linked in, so a program needs
# nothing beside it on a bare Windows installation.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian 12 installs wine64 outside the PATH, in /usr/lib/wine; other systems have wine64 or
# wine on the PATH.
find_program(TESSARY_WINE NAMES wine64 wine
             PATHS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin
             DOC "Wine, to run the Windows programs of the build")
if(TESSARY_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${CMAKE_CURRENT_LIST_DIR}/run_in_wine.sh;${TESSARY_WINE};${CMAKE_BINARY_DIR}/wine-prefix")
endif()
