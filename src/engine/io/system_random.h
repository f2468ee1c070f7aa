#pragma once

#include <string>

namespace engine::io {

/// Bytes from the system's cryptographic source, for secrets and unique names. A test cannot set them, so
/// games draw from the engine's random source instead.
std::string SystemRandomBytes(size_t count);

}  // namespace engine::io
