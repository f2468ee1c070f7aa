/*
 * Builds paths into the checkout and the build, and manages a temporary folder whose lifetime is
 * that of its object.
 */
#include "support/folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace test {

std::string SourcePath(std::string_view relative) {
  return PLAYPEN_SOURCE_DIR "/" + std::string(relative);
}

std::string BuildPath(std::string_view relative) {
  return PLAYPEN_BUILD_DIR "/" + std::string(relative);
}

TemporaryFolder::TemporaryFolder() : m_path(std::filesystem::temp_directory_path() / "playpen-XXXXXX") {
  // mkdtemp replaces the six X's in place, so m_path holds the real name afterwards.
  if (!mkdtemp(m_path.data())) throw std::runtime_error("Cannot create " + m_path);
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code remove_all reports failure without throwing a filesystem error from the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string TemporaryFolder::Write(std::string_view relative, std::string_view bytes) const {
  const std::filesystem::path file = *this / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

}  // namespace test
