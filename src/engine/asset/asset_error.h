#pragma once

#include "engine/core/error.h"

namespace engine {

/// Content that cannot be used. The message names the file and, where there is one, the place in it.
class AssetError : public Error {
 public:
  using Error::Error;
};

}  // namespace engine
