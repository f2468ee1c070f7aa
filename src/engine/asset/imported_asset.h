#pragma once

#include "engine/core/object.h"

namespace engine {

/// A store's hold on an asset, which can tell whether anything else still needs it.
///
/// A template lives only as long as its root is held, yet others may refer to just a part of it, and its
/// parts to each other. So the references to all its parts are counted together.
struct ImportedAsset {
  Ref<Object> asset;
  bool inProgress = false;
  /// Something came to refer to it while it was being made, so its count of own references cannot be trusted.
  bool pinned = false;
  std::size_t ownReferences = 1;

  /// Takes note of the references that the asset has to itself. Call it while nothing else holds one.
  void Settle();
  /// Ends the asset if nothing else refers to it, and answers whether it did.
  bool ReleaseIfUnused();
  void Destroy();
};

}  // namespace engine
