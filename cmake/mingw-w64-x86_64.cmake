# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The posix thread model gives
# std::mutex and std::thread; -static keeps its winpthread and the C++ runtime inside each
# executable, so a program needs no DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_host x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_host}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_host}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_host}-windres)
set(CMAKE_AR ${mingw_host}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw_host}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The libraries built for Windows lie in CMAKE_PREFIX_PATH; only they and mingw's own are
# searched, never the machine's Linux ones.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_host})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the Windows libraries' own files, with the libraries they need in turn.
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
    list(APPEND pkg_config_dirs ${prefix}/lib/pkgconfig)
endforeach()
if(pkg_config_dirs)
    list(JOIN pkg_config_dirs ":" pkg_config_path)
    set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_path}")
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(PKG_CONFIG_ARGN --static)

# Test programs and tools run through Wine on this machine, by a wrapper that starts a program
# again when Wine gave up before it ran.
find_program(VELMORA_WINE wine)
if(VELMORA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/run-under-wine.sh)
endif()
