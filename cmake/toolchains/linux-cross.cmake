# What the Linux cross toolchains share: Debian's cross compiler for a target triplet, its files
# under /usr/<triplet>, and QEMU user emulation to run the programs here. The toolchain file of a
# target sets BOARDLST_CROSS_TRIPLET, BOARDLST_CROSS_QEMU (QEMU's name for the processor) and
# CMAKE_SYSTEM_PROCESSOR, then includes this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${BOARDLST_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BOARDLST_CROSS_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${BOARDLST_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
find_program(BOARDLST_QEMU NAMES qemu-${BOARDLST_CROSS_QEMU}-static qemu-${BOARDLST_CROSS_QEMU}
             NO_CMAKE_FIND_ROOT_PATH)
if(BOARDLST_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BOARDLST_QEMU} -L /usr/${BOARDLST_CROSS_TRIPLET})
endif()
