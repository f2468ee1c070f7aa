/*
 * Says where assets and scenes are taken from. A pattern object answers with one enum value for
 * assets and one for scenes, and `UsesBundles` and `UsesBuiltIn` turn such a value into two
 * separate decisions. Both can hold, as for `All`, or neither, as for `StreamingAssets`.
 */
#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

enum class LoadPatternEnum {
  AssetBundle,      ///< Bundles only.
  Original,         ///< Built-in resources only.
  StreamingAssets,  ///< Nothing is loaded.
  All,              ///< Both.
};

/// Where assets and scenes are taken from.
class ILoadPattern : public Object {
 public:
  virtual LoadPatternEnum ResourcesLoadPatternEnum() const = 0;
  virtual LoadPatternEnum SceneLoadPatternEnum() const = 0;

  static void Describe(ClassBuilder<ILoadPattern>& type);
};

/// A pattern with two constant answers. `Self` is the deriving class.
template <class Self, LoadPatternEnum kResources, LoadPatternEnum kScenes = kResources>
class FixedLoadPattern : public ILoadPattern {
 public:
  LoadPatternEnum ResourcesLoadPatternEnum() const override { return kResources; }
  // The same as the answer for assets unless a third template argument is given.
  LoadPatternEnum SceneLoadPatternEnum() const override { return kScenes; }

  // Described on `Self` and not on this template, so that each deriving class gets its own
  // constructor without arguments.
  static void Describe(ClassBuilder<Self>& type) { type.template Constructor<>(); }
};

class AssetBundleLoadPattern : public FixedLoadPattern<AssetBundleLoadPattern, LoadPatternEnum::AssetBundle> {
};
class OriginalResourcesLoadPattern
    : public FixedLoadPattern<OriginalResourcesLoadPattern, LoadPatternEnum::Original> {};
// Assets come from neither source, while scenes may come from both.
class StreamingResourcesLoadPattern
    : public FixedLoadPattern<StreamingResourcesLoadPattern, LoadPatternEnum::StreamingAssets,
                              LoadPatternEnum::All> {};
class DefaultLoadPattern : public FixedLoadPattern<DefaultLoadPattern, LoadPatternEnum::All> {};

constexpr bool UsesBundles(LoadPatternEnum pattern) {
  return pattern == LoadPatternEnum::AssetBundle || pattern == LoadPatternEnum::All;
}

constexpr bool UsesBuiltIn(LoadPatternEnum pattern) {
  return pattern == LoadPatternEnum::Original || pattern == LoadPatternEnum::All;
}

void RegisterLoadPatterns();

}  // namespace playpen
