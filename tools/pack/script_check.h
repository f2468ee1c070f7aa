#pragma once

#include "pack/project.h"

namespace playpen::pack {

/// Throws, as one line that names the file and the line, for what scripts that compile may still get wrong
/// without a word until a child plays: a script whose name does not end in ".lua.txt", which no loader ever
/// finds, and a scene named by a text in a call of `SceneResourcesManager.LoadSceneAsync` that the call could
/// not find.
void CheckScripts(const Project& project);

/// The places in a script's source where it loads a scene by a name written out in it: the line and the
/// name. Comments and names built at run time are passed over.
struct SceneLoad {
  int line = 0;
  std::string scene;
};
std::vector<SceneLoad> FindSceneLoads(std::string_view source);

}  // namespace playpen::pack
