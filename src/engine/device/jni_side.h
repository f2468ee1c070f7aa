#pragma once

#include <memory>
#include <string>

#include "engine/device/java.h"

namespace engine {

/// Starts a Java virtual machine on `classPath` and answers the side that calls its classes. A process gets
/// only one. Throws when no Java runtime is found, in JAVA_HOME or in the system's default place.
///
/// Java sends messages, from any thread, through a class of its own (docs/protocols/java-side.md).
std::shared_ptr<JavaSide> StartJniSide(const std::string& classPath);

}  // namespace engine
