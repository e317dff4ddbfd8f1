// The ephemeris data script: a comment line with the kernel's SHA-256, then
// one statement assigning the kernel's base64 text to window.__DE440_B64.
#pragma once

#include <string>

#include "daf.hpp"

namespace vk::kernel {

std::string sha256Hex(const Bytes& bytes);
std::string base64(const Bytes& bytes);

// The two lines, each ended by a line feed.
std::string dataScript(const Bytes& kernel);

// Reads a kernel file and writes its data script; refuses a file that does not
// begin with the DAF/SPK identification word or is not whole 1024-byte records.
void writeDataScript(const std::string& kernelPath, const std::string& scriptPath);

}  // namespace vk::kernel
