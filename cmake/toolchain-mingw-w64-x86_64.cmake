# Cross-compiling the window-free code for 64-bit Windows with Debian's MinGW-w64 (the posix-threads
# flavour, whose libstdc++ has std::thread and std::mutex), running the results under wine.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LOGWER_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LOGWER_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LOGWER_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${LOGWER_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${LOGWER_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Statically linked, so that an .exe runs on a Windows machine (or under wine) without the MinGW
# run-time DLLs (libgcc_s_seh-1, libstdc++-6, libwinpthread-1) beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest (and gtest_discover_tests) start every test program through wine.
find_program(LOGWER_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LOGWER_WINE})
