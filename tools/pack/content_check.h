#pragma once

#include "pack/project.h"

namespace playpen::pack {

/// Builds every template, scene and data asset as the app would, though without loading what they refer to,
/// compiles every script, decodes every picture and sound, those that go to the server too, reads the
/// server's JSON files, and throws the first fault. A runtime must be running.
void CheckContent(const Project& project);

/// Throws for a picture that the app, reading its header, would refuse from a server: one that is not a
/// picture, or has more pixels than a phone can hold.
void CheckServerPicture(const std::string& path, const std::string& bytes);

}  // namespace playpen::pack
