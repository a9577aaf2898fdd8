# Linux on 32-bit ARM, hard-float (armhf: Raspberry Pi OS and the like). Programs run here through
# QEMU user emulation.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(BOARDLST_CROSS_TRIPLET arm-linux-gnueabihf)
set(BOARDLST_CROSS_QEMU arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
