#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/io/json.h"

namespace playpen::pack {

/// The line on which each member and element of a JSON text begins, by its place: "gameconfig.Zoo",
/// "gamelist[1]".
class JsonLines {
 public:
  /// The place's line, as a part of a message: "line 4: ", or nothing for a place that the text lacks.
  std::string At(const std::string& place) const;

  std::map<std::string, int> lines;
};

/// Reads a JSON file that a content maker wrote, as `Json::Parse` does, but throws an AssetError for a key
/// that an object gives twice, of which the app would keep only one. Notes the lines in `lines`, if given.
engine::Json ParseProjectJson(std::string_view text, const std::string& path, JsonLines* lines = nullptr);

}  // namespace playpen::pack
