#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/asset/bundle_file.h"
#include "engine/io/json.h"
#include "pack/project_json.h"

namespace playpen::pack {

using engine::FileSet;

/// The main app or one mini-game.
struct Pack {
  std::string name;  ///< As the summary and the server's paths spell it: "mainapp", or the game's folder.
  std::uint32_t version = 1;
  bool builtIn = true;
  bool compress = true;
  std::map<std::string, FileSet> bundles;  ///< By bundle name.

  bool isMainApp() const;
};

/// A content project, read into memory.
struct Project {
  FileSet resources;        ///< By project path, those that every app has included.
  FileSet streamingAssets;  ///< By their path in Assets/StreamingAssets.
  FileSet serverFiles;      ///< By their path in Services.
  std::vector<Pack> packs;  ///< The main app first, then the games by name.
  engine::Json summary;
  JsonLines summaryLines;
  engine::Json app;  ///< The app's name, version and the like.
};

Project ReadProject(const std::string& folder, const std::string& assetsFolder);

}  // namespace playpen::pack
