# Cross-builds the Windows executable with Debian's MinGW-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VK_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model: its libstdc++ has std::thread and std::mutex (the win32
# model of GCC 12 has neither); -static links winpthread in, so no DLL ships.
set(CMAKE_C_COMPILER ${VK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_ASM_COMPILER ${VK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_RC_COMPILER ${VK_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Boost is used header-only, so the host's headers serve the target too. But
# /usr/include as a whole must stay out of the cross compiler's search (glibc's
# headers would shadow MinGW's), so only its boost/ folder is exposed, through a
# directory holding nothing but a link to it.
set(VK_BOOST_HEADERS /usr/include CACHE PATH "Folder that holds the boost/ headers")
set(_vk_boost_only "${CMAKE_BINARY_DIR}/boost-only")
if(NOT EXISTS "${_vk_boost_only}/boost/version.hpp")
  file(MAKE_DIRECTORY "${_vk_boost_only}")
  file(CREATE_LINK "${VK_BOOST_HEADERS}/boost" "${_vk_boost_only}/boost" SYMBOLIC)
endif()
set(Boost_INCLUDE_DIR "${_vk_boost_only}" CACHE PATH "Boost headers for the target" FORCE)
set(Boost_NO_BOOST_CMAKE ON CACHE BOOL "" FORCE)
set(Boost_NO_SYSTEM_PATHS ON CACHE BOOL "" FORCE)
