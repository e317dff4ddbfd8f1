// Whole-file reads and writes that never leave a partial output behind.
#pragma once

#include <string>
#include <string_view>

#include "daf.hpp"

namespace vk::kernel {

Bytes readFile(const std::string& path);

// Writes to a sibling temporary file and renames it over `path` only once
// every byte is on disk; on failure the temporary file is removed and `path`
// is left as it was.
void writeFileAtomic(const std::string& path, std::string_view bytes);
void writeFileAtomic(const std::string& path, const Bytes& bytes);

}  // namespace vk::kernel
