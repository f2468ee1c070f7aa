/*
 * Writes and reads bundles: a header, an index, then the contents of the files one after another.
 * EncodeBundle builds one in memory. BundleFile reads and checks the header and index when it is
 * constructed, and fetches contents later through a callback over a file or a string. The index
 * stores sizes but no offsets, so both sides depend on the contents following the order of the
 * index.
 */
#include "engine/asset/bundle_file.h"

#include <fmt/format.h>

#include <memory>

#include "engine/asset/asset_error.h"
#include "engine/io/digest.h"
#include "engine/io/file.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "PPBUNDLE";
constexpr std::uint32_t kFormatVersion = 1;
// 8 bytes of magic and three 32-bit numbers, the version, the index length and the index CRC, make
// 20.
constexpr std::uint64_t kHeaderSize = kMagic.size() + 3 * sizeof(std::uint32_t);
constexpr int kBitsPerByte = 8;

template <class Number>
void AppendNumber(std::string& bytes, Number number) {
  // The lowest byte goes first: 0x01020304 as 32 bits is written as 04 03 02 01.
  for (std::size_t i = 0; i < sizeof(Number); ++i) bytes += static_cast<char>(number >> (i * kBitsPerByte));
}

void AppendText(std::string& bytes, const std::string& text) {
  AppendNumber<std::uint32_t>(bytes, text.size());
  bytes += text;
}

/// Takes little-endian fields off the front of some bytes. Past their end it answers zeros.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : m_rest(bytes) {}

  std::string_view Bytes(std::size_t count) {
    // Too large a count yields what is left and sets a flag that stays set, so ReadIndex can check
    // once at its end.
    m_ranOut |= count > m_rest.size();
    std::string_view taken = m_rest.substr(0, count);
    m_rest.remove_prefix(taken.size());
    return taken;
  }

  template <class Number>
  Number Take() {
    Number number = 0;
    int shift = 0;
    for (unsigned char byte : Bytes(sizeof(Number))) {
      // The byte is widened to Number before the shift, as an int would be too small for the
      // shifts of up to 56 that a 64-bit number needs.
      number |= Number{byte} << shift;
      shift += kBitsPerByte;
    }
    return number;
  }

  std::string Text() { return std::string(Bytes(Take<std::uint32_t>())); }
  bool atEnd() const { return m_rest.empty(); }
  bool ranOut() const { return m_ranOut; }

 private:
  std::string_view m_rest;
  bool m_ranOut = false;
};

}  // namespace

std::string EncodeBundle(const std::string& name, const FileSet& files) {
  std::string index;
  AppendText(index, name);
  for (const auto& [path, bytes] : files) {
    AppendText(index, path);
    AppendNumber<std::uint64_t>(index, bytes.size());
    AppendNumber<std::uint32_t>(index, io::Crc32(bytes));
  }

  std::string bundle(kMagic);
  AppendNumber<std::uint32_t>(bundle, kFormatVersion);
  AppendNumber<std::uint32_t>(bundle, index.size());
  AppendNumber<std::uint32_t>(bundle, io::Crc32(index));
  bundle += index;
  for (const auto& [path, bytes] : files) bundle += bytes;
  return bundle;
}

BundleFile::BundleFile(RangeReader read, std::uint64_t size, std::string origin)
    : m_read(std::move(read)), m_size(size), m_origin(std::move(origin)) {
  ReadIndex();
}

BundleFile BundleFile::Open(const std::string& path) {
  auto file = std::make_shared<io::File>(io::File::OpenToRead(path));
  auto read = [file](std::uint64_t offset, std::uint64_t size) { return file->Read(offset, size); };
  return BundleFile(read, file->size(), path);
}

BundleFile BundleFile::FromBytes(std::string bytes, std::string origin) {
  auto held = std::make_shared<const std::string>(std::move(bytes));
  auto read = [held](std::uint64_t offset, std::uint64_t size) { return held->substr(offset, size); };
  return BundleFile(read, held->size(), std::move(origin));
}

void BundleFile::ReadIndex() {
  // Taking the smaller size lets a file under 20 bytes be refused as no bundle, not as cut short.
  std::string headerBytes = ReadRange(0, std::min(m_size, kHeaderSize));
  FieldReader header(headerBytes);
  if (header.Bytes(kMagic.size()) != kMagic || m_size < kHeaderSize) Refuse("not a bundle");
  if (auto version = header.Take<std::uint32_t>(); version != kFormatVersion) {
    Refuse(fmt::format("a bundle of version {}, where {} is needed", version, kFormatVersion));
  }
  std::string indexBytes = ReadRange(kHeaderSize, header.Take<std::uint32_t>());
  if (io::Crc32(indexBytes) != header.Take<std::uint32_t>()) Refuse("the index is damaged");

  FieldReader index(indexBytes);
  m_name = index.Text();
  std::uint64_t offset = kHeaderSize + indexBytes.size();
  while (!index.atEnd()) {
    // Braces evaluate from left to right, so the fields are taken in the order in which
    // EncodeBundle writes them.
    Entry entry{index.Text(), offset, index.Take<std::uint64_t>(), index.Take<std::uint32_t>()};
    // Comparing with what is left avoids an overflow of offset + entry.size. The offset starts
    // within m_size and this check keeps it there: at 60 of 100 bytes, up to 40 fit.
    if (entry.size > m_size - offset) Refuse("cut short in " + entry.path);
    offset += entry.size;
    m_entries.push_back(std::move(entry));
  }
  if (index.ranOut() || offset != m_size) Refuse("the index does not match the length");
}

std::string BundleFile::Read(const Entry& entry) const {
  std::string bytes = ReadRange(entry.offset, entry.size);
  // Contents are checked at each read, so opening a bundle does not have to read them all.
  if (io::Crc32(bytes) != entry.crc) Refuse(entry.path + " is damaged");
  return bytes;
}

std::string BundleFile::ReadRange(std::uint64_t offset, std::uint64_t size) const {
  if (offset > m_size || size > m_size - offset) Refuse("cut short");
  std::string bytes = m_read(offset, size);
  if (bytes.size() != size) Refuse("cannot be read");
  return bytes;
}

void BundleFile::Refuse(const std::string& reason) const {
  throw AssetError(m_origin + ": " + reason);
}

}  // namespace engine
