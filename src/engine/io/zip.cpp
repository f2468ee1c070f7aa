#include "engine/io/zip.h"

#include <fmt/core.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

#include "engine/io/files.h"

namespace engine::io {
namespace {

constexpr uint32_t kStrongestCompression = 9;
constexpr size_t kBlockSize = 64 * 1024;
/// An end-of-directory record and nothing else; libzip writes no file for an archive without entries.
constexpr char kEmptyArchive[22] = "PK\5\6";

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

[[noreturn]] void Fail(const std::string& archivePath, std::string_view reason) {
  throw FileError(fmt::format("Zip archive {}: {}", archivePath, reason));
}

Archive Open(const std::string& path, int flags) {
  int code = 0;
  Archive archive(zip_open(path.c_str(), flags, &code), zip_discard);
  if (archive) return archive;
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  Fail(path, reason);
}

bool Add(zip_t* archive, const std::string& name, const std::string& file) {
  zip_source_t* source = zip_source_file(archive, file.c_str(), 0, 0);
  if (!source) return false;
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  return zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kStrongestCompression) == 0;
}

/// A link among the folders that lead to an entry could take it anywhere. One in the file's own place is
/// harmless, as the file replaces it.
bool LeadsThroughLink(const std::string& folder, const std::string& name) {
  for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
    struct stat status;
    if (lstat(JoinPath(folder, name.substr(0, slash)).c_str(), &status) == 0 && S_ISLNK(status.st_mode))
      return true;
  }
  return false;
}

/// What the archive has given so far, against its limits.
class Budget {
 public:
  Budget(const std::string& archivePath, const ZipLimits& limits) : m_path(archivePath), m_limits(limits) {}

  void CountEntries(zip_int64_t count) const {
    if (count > m_limits.entries)
      Fail(m_path, fmt::format("it holds {} entries, more than the {} allowed", count, m_limits.entries));
  }

  void Take(uint64_t bytes) {
    if (bytes > static_cast<uint64_t>(m_limits.bytes - m_bytes))
      Fail(m_path, fmt::format("it unpacks to more than the {} bytes allowed", m_limits.bytes));
    m_bytes += static_cast<int64_t>(bytes);
  }

 private:
  const std::string& m_path;
  const ZipLimits& m_limits;
  int64_t m_bytes = 0;
};

void ReadEntry(const std::string& archivePath, zip_t* archive, zip_int64_t index, Budget& budget,
               const ByteSink& sink) {
  const Entry entry(zip_fopen_index(archive, index, 0), zip_fclose);
  if (!entry) Fail(archivePath, zip_strerror(archive));
  std::string block(kBlockSize, '\0');
  // The read that finds the end also compares the checksum.
  while (const zip_int64_t count = zip_fread(entry.get(), block.data(), block.size())) {
    if (count < 0) Fail(archivePath, zip_file_strerror(entry.get()));
    budget.Take(static_cast<uint64_t>(count));
    sink({block.data(), static_cast<size_t>(count)});
  }
}

/// A little-endian number in one of the format's records.
struct Field {
  size_t offset;
  size_t size;

  int64_t In(std::string_view record) const {
    int64_t number = 0;
    for (size_t i = std::min(offset + size, record.size()); i > offset; --i)
      number = number << CHAR_BIT | static_cast<unsigned char>(record[i - 1]);
    return number;
  }
};

/// In place of an offset that only the 64-bit extension can hold.
constexpr int64_t kFarOffset = 0xFFFFFFFF;

int64_t DirectoryOffset(const File& file) {
  constexpr int64_t kLongestEndRecord = sizeof kEmptyArchive + UINT16_MAX;
  constexpr Field kDirectory{16, 4};
  const std::string tail =
      file.Read(std::max<int64_t>(file.size() - kLongestEndRecord, 0), kLongestEndRecord);
  const size_t end = tail.rfind(kEmptyArchive, tail.size() - sizeof kEmptyArchive);
  if (end == tail.npos) Fail(file.path(), "it has no directory");
  return kDirectory.In(tail.substr(end));
}

/// No checksum covers an entry's name, but it is stored twice: in the directory, and before the entry's data.
void RequireMatchingNames(const std::string& path, zip_int64_t count) {
  constexpr size_t kListingSize = 46;
  constexpr Field kNameLength{28, 2}, kExtraLength{30, 2}, kCommentLength{32, 2}, kHeaderOffset{42, 4};
  constexpr size_t kHeaderSize = 30;
  constexpr Field kHeaderNameLength{26, 2};

  const File file = File::OpenToRead(path);
  for (int64_t next = DirectoryOffset(file); count > 0 && next != kFarOffset; --count) {
    const std::string listing = file.Read(next, kListingSize);
    const std::string name = file.Read(next + kListingSize, kNameLength.In(listing));
    next += kListingSize + name.size() + kExtraLength.In(listing) + kCommentLength.In(listing);

    const int64_t header = kHeaderOffset.In(listing);
    if (header == kFarOffset) continue;
    if (name != file.Read(header + kHeaderSize, kHeaderNameLength.In(file.Read(header, kHeaderSize))))
      Fail(path, "the name of an entry is damaged");
  }
}

// Without ZIP_CHECKCONS, which refuses sound archives that were written to a stream.
Archive OpenToRead(const std::string& path) {
  Archive archive = Open(path, ZIP_RDONLY);
  RequireMatchingNames(path, zip_get_num_entries(archive.get(), 0));
  return archive;
}

/// Hands a visitor's sink the entry's bytes, block by block.
using EntryReader = std::function<void(const ByteSink& sink)>;

/// Visits the entries in order, each with its name, "/"-separated, within the limits.
template <class Visit>
void ForEachEntry(const std::string& archivePath, zip_t* archive, const ZipLimits& limits, Visit visit) {
  Budget budget(archivePath, limits);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  budget.CountEntries(count);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* storedName = zip_get_name(archive, index, 0);
    if (!storedName) Fail(archivePath, zip_strerror(archive));
    std::string name = storedName;
    std::replace(name.begin(), name.end(), '\\', '/');
    const EntryReader read = [&](const ByteSink& sink) {
      ReadEntry(archivePath, archive, index, budget, sink);
    };
    visit(name, read);
  }
}

/// Reads every entry to its end, and throws at the first fault.
void VerifyEntries(const std::string& archivePath, const ZipLimits& limits) {
  const Archive archive = OpenToRead(archivePath);
  // Most archives that unpack to too much say so, and are refused before a byte is inflated.
  Budget declared(archivePath, limits);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  declared.CountEntries(count);
  zip_stat_t stat;
  for (zip_int64_t index = 0; index < count; ++index) {
    if (zip_stat_index(archive.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
      declared.Take(stat.size);
  }
  ForEachEntry(archivePath, archive.get(), limits, [&](const std::string& name, const EntryReader& read) {
    static_cast<void>(ConfinedPath("", name));
    if (limits.entryFault) {
      if (const std::string fault = limits.entryFault(name); !fault.empty())
        Fail(archivePath, name + " " + fault);
    }
    read([](std::string_view) {});
  });
}

/// The same, with whatever failed while the archive was read as a ZipError.
void Verify(const std::string& archivePath, const ZipLimits& limits) {
  try {
    VerifyEntries(archivePath, limits);
  } catch (const ZipError&) {
    throw;
  } catch (const FileError& error) {
    throw ZipError(error.what());
  }
}

}  // namespace

void ZipFolder(const std::string& folder, const std::string& archivePath) {
  if (!FolderExists(folder)) throw FileError("pack", folder, ENOENT);
  std::vector<std::string> names = ListFilesBelow(folder);
  std::erase_if(
      names, [&](auto& name) { return AbsolutePath(JoinPath(folder, name)) == AbsolutePath(archivePath); });
  if (names.empty()) return WriteFile(archivePath, {kEmptyArchive, sizeof kEmptyArchive});

  CreateFolders(ParentFolder(archivePath));
  Archive archive = Open(archivePath, ZIP_CREATE | ZIP_TRUNCATE);
  for (const std::string& name : names) {
    if (!Add(archive.get(), name, JoinPath(folder, name))) Fail(archivePath, zip_strerror(archive.get()));
  }
  if (zip_close(archive.get()) != 0) Fail(archivePath, zip_strerror(archive.get()));
  static_cast<void>(archive.release());  // Closing has freed it.
}

void Unzip(const std::string& archivePath, const std::string& folder, const ZipLimits& limits) {
  Verify(archivePath, limits);
  const Archive archive = OpenToRead(archivePath);
  CreateFolders(folder);
  ForEachEntry(archivePath, archive.get(), limits, [&](const std::string& name, const EntryReader& read) {
    const std::string target = ConfinedPath(folder, name);
    if (LeadsThroughLink(folder, name)) Fail(archivePath, name + " leads through a link");
    if (name.ends_with('/')) {
      CreateFolders(target);
    } else {
      AtomicFile file(target);
      read([&](std::string_view block) { file.Append(block); });
      file.Commit();
    }
  });
}

bool IsSoundZip(const std::string& archivePath, const ZipLimits& limits) {
  try {
    Verify(archivePath, limits);
    return true;
  } catch (const FileError&) {
    return false;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

}  // namespace engine::io
