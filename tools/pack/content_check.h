#pragma once

#include "pack/project.h"

namespace playpen::pack {

/// Builds every template, scene and data asset as the app would, though without loading what they refer to,
/// compiles every script and decodes every picture and sound, and throws the first fault. A runtime must be
/// running.
void CheckContent(const Project& project);

}  // namespace playpen::pack
