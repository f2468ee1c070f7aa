#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Files by their project path.
using FileSet = std::map<std::string, std::string>;

/// The bytes of a bundle, laid out as docs/content/bundles.md says. The same files give the same bytes.
std::string EncodeBundle(const std::string& name, const FileSet& files);

/// Reads the files of a bundle. Opening reads and checks the index alone; each file is checked when it is
/// read. Damage is thrown as an AssetError, a file that cannot be read as an io::FileError.
class BundleFile {
 public:
  struct Entry {
    std::string path;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
  };

  /// The file stays open, so the bundle remains readable when an update replaces or deletes it.
  static BundleFile Open(const std::string& path);
  /// `origin` stands for the file's name in error messages.
  static BundleFile FromBytes(std::string bytes, std::string origin);

  const std::string& name() const { return m_name; }
  const std::vector<Entry>& entries() const { return m_entries; }
  std::string Read(const Entry& entry) const;

 private:
  /// Answers the bytes at an offset; fewer than asked for when they cannot be read.
  using RangeReader = std::function<std::string(std::uint64_t offset, std::uint64_t size)>;

  BundleFile(RangeReader read, std::uint64_t size, std::string origin);
  void ReadIndex();
  std::string ReadRange(std::uint64_t offset, std::uint64_t size) const;
  [[noreturn]] void Refuse(const std::string& reason) const;

  RangeReader m_read;
  std::uint64_t m_size;
  std::string m_origin;
  std::string m_name;
  std::vector<Entry> m_entries;
};

}  // namespace engine
