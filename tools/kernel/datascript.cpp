#include "datascript.hpp"

#include <openssl/evp.h>

#include <memory>

#include "fileio.hpp"

namespace vk::kernel {

std::string sha256_hex(const Bytes& bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), md, &len) != 1)
    throw Error("SHA-256 failed");
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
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

std::string data_script(const Bytes& kernel) {
  return "/* Exact BSP bytes, base64 encoding, SHA-256: " + sha256_hex(kernel) + " */\n" +
         "window.__DE440_B64='" + base64(kernel) + "';\n";
}

void write_data_script(const std::string& kernel_path, const std::string& script_path) {
  const Bytes k = read_file(kernel_path);
  if (k.size() < kRecordBytes || k.size() % kRecordBytes != 0 ||
      std::string(k.begin(), k.begin() + 8) != "DAF/SPK ")
    throw Error(kernel_path + " is not a DAF/SPK kernel of whole 1024-byte records");
  write_file_atomic(script_path, data_script(k));
}

}  // namespace vk::kernel
