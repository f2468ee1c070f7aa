#pragma once

#include <string>
#include <string_view>

#include "support/folders.h"

namespace test {

/// A content project in a temporary folder, packed within the test's own process. A game gets an entry that
/// does nothing along with its first file, since the packer refuses a game without one; a test may write its
/// own, or remove it.
///
///     project.Write("Assets/Game/Zoo/LuaScripts/GameMain.lua.txt", script);
///     project.Pack(folder.path());  // For an EngineTest, whose app is then installed.
class Project {
 public:
  Project();

  Project& Write(std::string_view path, std::string_view bytes);
  Project& Remove(std::string_view path);
  std::string path() const { return m_folder / "project"; }

  /// Writes `out`/app and `out`/server. It leaves out the resources that every app has, since an EngineTest
  /// reads those from the checkout; the project's own are seen from the next run on. Throws the packer's
  /// fault.
  void Pack(const std::string& out) const;
  /// The same with all resources, for the real program to run.
  void PackWhole(const std::string& out) const;

 private:
  TemporaryFolder m_folder;
};

}  // namespace test
