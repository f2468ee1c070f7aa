#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Turns a content project into an installed app and a server tree; see docs/content/packs.md.
namespace playpen::pack {

/// The folder of the resources that every app has, in the checkout that this program was built from.
std::string DefaultAssetsFolder();

struct Options {
  std::string project;
  std::string out;
  std::string assets = DefaultAssetsFolder();
};

/// What was made of one pack.
struct PackReport {
  std::string name;
  std::uint32_t version = 0;
  std::size_t bundles = 0;
  std::size_t downloadBytes = 0;
};

/// Writes `out`/app and `out`/server. A fault in the project is thrown, as one line that names its file,
/// before anything is written.
std::vector<PackReport> PackProject(const Options& options);

}  // namespace playpen::pack
