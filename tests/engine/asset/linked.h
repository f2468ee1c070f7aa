/*
 * Supplies the component that templates and bundles in the asset tests fill from JSON, and the
 * fixture they share.
 */
#pragma once

#include "engine/asset/text_asset.h"
#include "support/engine_test.h"

namespace engine {

/// A component that refers to one of everything.
struct Linked : Component {
  int count = 1;
  Vector2 size{1, 1};
  Ref<GameObject> object;
  Ref<Component> part;
  Ref<Linked> other;
  Ref<TextAsset> words;

  static void Describe(ClassBuilder<Linked>& type) {
    type.Field("count", &Linked::count)
        .Field("size", &Linked::size)
        .Field("object", &Linked::object)
        .Field("part", &Linked::part)
        .Field("other", &Linked::other)
        .Field("words", &Linked::words);
  }
};

class AssetTest : public test::EngineTest {
 protected:
  // Base constructors run first, so Linked is known before a derived fixture or a test loads JSON
  // that names it.
  AssetTest() { Register<Linked>(); }
};

}  // namespace engine
