# Debian armhf (Raspberry Pi 2 and later running a 32-bit system: ARMv7 with
# VFP, hard-float) from Debian amd64: the cross compiler of
# crossbuild-essential-armhf and the armhf Qt installed beside the machine's
# own (multiarch); moc and uic stay the machine's. Programs built here, the
# tests among them, run under qemu-user as an ARMv7 processor (a Cortex-A7,
# the Raspberry Pi 2's), so that an instruction the oldest of those boards
# lacks stops them; no binfmt_misc is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(PKG_CONFIG_EXECUTABLE arm-linux-gnueabihf-pkg-config CACHE FILEPATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static -cpu cortex-a7)
