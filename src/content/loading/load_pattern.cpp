/*
 * Registers the load patterns and their enum by name, and describes the two answers of a pattern
 * as properties.
 */
#include "content/loading/load_pattern.h"

namespace playpen {

void ILoadPattern::Describe(ClassBuilder<ILoadPattern>& type) {
  type.Property("ResourcesLoadPatternEnum", &ILoadPattern::ResourcesLoadPatternEnum)
      .Property("SceneLoadPatternEnum", &ILoadPattern::SceneLoadPatternEnum);
}

void RegisterLoadPatterns() {
  Register<ILoadPattern, AssetBundleLoadPattern, OriginalResourcesLoadPattern, StreamingResourcesLoadPattern,
           DefaultLoadPattern>();
  // The names are written out apart from the enumerators, so a new enumerator needs its own entry
  // here.
  RegisterEnum<LoadPatternEnum>({{"AssetBundle", LoadPatternEnum::AssetBundle},
                                 {"Original", LoadPatternEnum::Original},
                                 {"StreamingAssets", LoadPatternEnum::StreamingAssets},
                                 {"All", LoadPatternEnum::All}});
}

}  // namespace playpen
