/*
 * Keeps a content project on disk and hands it to the packer. Sources live under "project", beside
 * an empty folder that Pack passes as the assets.
 */
#include "support/packed_project.h"

#include "engine/io/files.h"
#include "luahost/luvia_managers.h"
#include "pack/packer.h"

namespace test {

namespace io = engine::io;

constexpr std::string_view kGamesRoot = "Assets/Game/";

Project::Project() {
  io::CreateFolders(path() + "/Assets");
  io::CreateFolders(m_folder / "empty");
}

Project& Project::Write(std::string_view file, std::string_view bytes) {
  if (file.starts_with(kGamesRoot)) {
    // The game is the part up to the next slash: "Assets/Game/Zoo/a.txt" gives "Zoo", 3 characters
    // from position 12.
    const std::string_view game =
        file.substr(kGamesRoot.size(), file.find('/', kGamesRoot.size()) - kGamesRoot.size());
    const std::string entry = playpen::GameEntryPath(std::string(game));
    // The nested call ends at once, because there the file is the entry itself. An existing entry
    // is not overwritten.
    if (file != entry && !io::FileExists(io::JoinPath(path(), entry))) Write(entry, "GameMain = {}");
  }
  m_folder.Write(io::JoinPath("project", file), bytes);
  return *this;
}

Project& Project::Remove(std::string_view file) {
  io::RemoveFile(io::JoinPath(path(), file));
  return *this;
}

void Project::Pack(const std::string& out) const {
  playpen::pack::PackProject({.project = path(), .out = out, .assets = m_folder / "empty"});
}

void Project::PackWhole(const std::string& out) const {
  playpen::pack::PackProject({.project = path(), .out = out});
}

}  // namespace test
