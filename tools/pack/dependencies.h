#pragma once

#include <map>
#include <set>
#include <string>

#include "pack/project.h"

namespace playpen::pack {

/// For each bundle, the other bundles that it needs, directly or not.
using Dependencies = std::map<std::string, std::set<std::string>>;

/// Follows the references of every JSON asset. Throws for a file that is not well formed or gives a key
/// twice, and for a reference to a file that is missing or that will not be there when the asset is loaded.
Dependencies FindDependencies(const Project& project);

}  // namespace playpen::pack
