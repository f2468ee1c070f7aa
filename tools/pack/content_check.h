#pragma once

#include "pack/project.h"

namespace playpen::pack {

/// Builds every template, scene and data asset as the app would, though without loading what they refer to,
/// compiles every script, decodes every picture and sound, those that go to the server too, reads the
/// server's JSON files, and throws the first fault. A runtime must be running.
void CheckContent(const Project& project);

}  // namespace playpen::pack
