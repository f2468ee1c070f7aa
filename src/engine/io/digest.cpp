/*
 * Turns bytes into MD5 digests, CRC-32 values and hexadecimal text. An MD5 runs through a
 * Md5Digest of its own, fed by Add and closed by Finish, whether the bytes come as one view or in
 * blocks from a file. The CRC needs no object, since its running value is handed from call to
 * call.
 */
#include "engine/io/digest.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <memory>

#include "engine/io/file.h"

namespace engine::io {
namespace {

class Md5Digest {
 public:
  Md5Digest() {
    if (!m_context || !EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr)) {
      throw std::runtime_error("This system offers no MD5");
    }
  }

  void Add(std::string_view bytes) { EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size()); }

  // Ends the context, so no bytes can be added afterwards. MD5 sets the length to 16, which ToHex
  // turns into 32 digits.
  std::string Finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_DigestFinal_ex(m_context.get(), digest, &length);
    return ToHex({reinterpret_cast<const char*>(digest), length});
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

}  // namespace

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  // Unsigned, because a negative char would spoil the index. The byte 0xAF is 175: 175 / 16 = 10
  // gives A, and 175 % 16 = 15 gives F.
  for (const unsigned char byte : bytes) {
    hex += kDigits[byte / kDigits.size()];
    hex += kDigits[byte % kDigits.size()];
  }
  return hex;
}

std::string Md5(std::string_view bytes) {
  Md5Digest digest;
  digest.Add(bytes);
  return digest.Finish();
}

std::string Md5OfFile(const std::string& path) {
  Md5Digest digest;
  File::OpenToRead(path).ReadBlocks([&](std::string_view block) { digest.Add(block); });
  return digest.Finish();
}

uint32_t Crc32(std::string_view bytes, uint32_t before) {
  // zlib takes a null pointer as a request for the initial value.
  if (bytes.empty()) return before;
  return crc32_z(before, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

uint32_t Crc32OfFile(const std::string& path) {
  uint32_t crc = 0;
  // Each block goes on from the CRC of those before it; an empty file has no blocks and keeps 0.
  File::OpenToRead(path).ReadBlocks([&](std::string_view block) { crc = Crc32(block, crc); });
  return crc;
}

}  // namespace engine::io
