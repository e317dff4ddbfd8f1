// kernel_datajs: writes the ephemeris data script for a kernel file.
#include <cstdio>

#include "datascript.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kernel_datajs KERNEL.bsp OUT.js\n", stderr);
    return 2;
  }
  try {
    vk::kernel::writeDataScript(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kernel_datajs: %s\n", e.what());
    return 1;
  }
  return 0;
}
