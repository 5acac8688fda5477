# Windows with MinGW-w64, STRCRYPT_WINDOWS_ARCH x86 (the default) or x64. Programs run
# under Wine: `wine` for 32-bit, `wine64` for 64-bit (`wine` takes the 32-bit loader).
set(CMAKE_SYSTEM_NAME Windows)
if(STRCRYPT_WINDOWS_ARCH STREQUAL "x64")
    set(CMAKE_SYSTEM_PROCESSOR AMD64)
    set(triple x86_64-w64-mingw32)
    set(wine wine64)  # Debian keeps it off PATH, in /usr/lib/wine
else()
    set(CMAKE_SYSTEM_PROCESSOR x86)
    set(triple i686-w64-mingw32)
    set(wine wine)
endif()
find_program(STRCRYPT_WINE ${wine} PATHS /usr/lib/wine)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STRCRYPT_WINDOWS_ARCH)

# The win32-thread flavour: no threads are used, and posix would link in winpthread.
set(CMAKE_C_COMPILER ${triple}-gcc-win32)  # GoogleTest's project enables C
set(CMAKE_CXX_COMPILER ${triple}-g++-win32)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine in the build's own prefix, quiet, no Mono or Gecko, code page 1252 in any locale.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
        LANG=C.UTF-8 LC_ALL=C.UTF-8 ${STRCRYPT_WINE})
