#pragma once

#include <string>
#include <string_view>

namespace test {

/// The path of a file in the checkout.
std::string SourcePath(std::string_view relative);

/// The path of something that this build made, such as "bin/playpen".
std::string BuildPath(std::string_view relative);

/// A new empty folder, removed with all that it holds.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return m_path; }
  std::string operator/(std::string_view relative) const { return m_path + "/" + std::string(relative); }

  /// Writes a file, with the folders that lead to it, and answers its path.
  std::string Write(std::string_view relative, std::string_view bytes) const;

 private:
  std::string m_path;
};

}  // namespace test
