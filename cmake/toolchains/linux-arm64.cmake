# Linux on 64-bit ARM (aarch64). Programs run here through QEMU user emulation.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(BOARDLST_CROSS_TRIPLET aarch64-linux-gnu)
set(BOARDLST_CROSS_QEMU aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
