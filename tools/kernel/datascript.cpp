#include "datascript.hpp"

#include <openssl/evp.h>

#include <memory>

#include "fileio.hpp"

namespace vk::kernel {

std::string sha256Hex(const Bytes& bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), md, &len) != 1)
    throw Error("SHA-256 failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 15];
  }
  return out;
}

std::string base64(const Bytes& bytes) {
  // EVP_EncodeBlock writes one unbroken run, "=" filled, and a closing NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string dataScript(const Bytes& kernel) {
  return "/* Exact BSP bytes, base64 encoding, SHA-256: " + sha256Hex(kernel) + " */\n" +
         "window.__DE440_B64='" + base64(kernel) + "';\n";
}

void writeDataScript(const std::string& kernelPath, const std::string& scriptPath) {
  const Bytes k = readFile(kernelPath);
  if (k.size() < kRecordBytes || k.size() % kRecordBytes != 0 ||
      std::string(k.begin(), k.begin() + 8) != "DAF/SPK ")
    throw Error(kernelPath + " is not a DAF/SPK kernel of whole 1024-byte records");
  writeFileAtomic(scriptPath, dataScript(k));
}

}  // namespace vk::kernel
