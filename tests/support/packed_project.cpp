#include "support/packed_project.h"

#include "engine/io/files.h"
#include "pack/packer.h"

namespace test {

namespace io = engine::io;

Project::Project() {
  io::CreateFolders(path() + "/Assets");
  io::CreateFolders(m_folder / "empty");
}

Project& Project::Write(std::string_view file, std::string_view bytes) {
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
