# Linux on 32-bit ARM, hard-float (armhf: Raspberry Pi OS and the like). Programs run here through
# QEMU user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
find_program(BOARDLST_QEMU NAMES qemu-arm-static qemu-arm NO_CMAKE_FIND_ROOT_PATH)
if(BOARDLST_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BOARDLST_QEMU} -L /usr/arm-linux-gnueabihf)
endif()
