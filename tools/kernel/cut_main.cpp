// kernel_cut: cuts a type 2 SPK kernel (the published de440s.bsp) to the
// records that overlap 2026-01-01 00:00:00 to 2076-01-01 00:02:00 TDB.
#include <cstdio>
#include <string>

#include "cut.hpp"

int main(int argc, char** argv) {
  vk::kernel::CutOptions opt;
  std::string in, out;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--name" && i + 1 < argc) {
      opt.fileName = argv[++i];
    } else if (a == "--stand-in") {
      opt.fileName = vk::kernel::kStandInFileName;
    } else if (in.empty() && !a.starts_with("--")) {
      in = a;
    } else if (out.empty() && !a.starts_with("--")) {
      out = a;
    } else {
      in.clear();
      break;
    }
  }
  if (in.empty() || out.empty()) {
    std::fprintf(stderr,
                 "usage: kernel_cut IN.bsp OUT.bsp [--name INTERNAL-FILE-NAME | --stand-in]\n"
                 "The internal file name defaults to \"%s\";\n"
                 "--stand-in gives the stand-in's \"%s\".\n",
                 vk::kernel::kPublishedFileName, vk::kernel::kStandInFileName);
    return 2;
  }
  try {
    vk::kernel::cutFile(in, out, opt);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kernel_cut: %s: %s\n", in.c_str(), e.what());
    return 1;
  }
  return 0;
}
