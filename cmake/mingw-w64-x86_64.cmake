# Cross-compiles the Windows build with MinGW-w64 (64-bit, posix threads,
# which GoogleTest needs) and runs the Windows test programs under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZARNITH_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZARNITH_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZARNITH_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZARNITH_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZARNITH_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian installs the 64-bit loader outside PATH; plain "wine" also works.
find_program(ZARNITH_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZARNITH_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARNITH_WINE})
endif()
