#pragma once

#include "content/loading/resources_manager.h"
#include "effect_test.h"
#include "support/pixels.h"

namespace playpen {

/// A small screen with a camera, and pictures that are shipped as bytes among the built-in resources.
class PictureTest : public EffectTest {
 protected:
  PictureTest() {
    options.screenWidth = options.screenHeight = 400;
    Restart();
    ResourcesManager::LoadPattern() = New<OriginalResourcesLoadPattern>();
    test::SpawnPixelCamera();
  }

  /// Answers the project path.
  std::string Ship(const std::string& name, const Color& color, int width = 40, int height = 40) {
    AddResource(name + ".png.bytes", test::PlainTexture(color, width, height)->EncodeToPNG());
    return "Assets/Resources/" + name + ".png.bytes";
  }

  /// The fields of a doll that is drawn from a white page. On the screen its hat covers (180, 280) to
  /// (220, 300), and its shirt, a mesh, (180, 180) to (220, 220). The hat lies rotated on the page.
  std::string Doll() {
    AddResource("Page.png", test::PlainTexture(engine::kWhite, 64, 64)->EncodeToPNG());
    AddResource("Page.png.meta", R"({"filterMode": "Point"})");
    AddResource("Doll.skeleton", R"({"scale": 0.01,
        "pages": [{"texture": "Assets/Resources/Page.png", "regions": {
            "hat": {"rect": [0, 0, 20, 40], "rotated": true}, "shirt": {"rect": [24, 0, 40, 40]}, "dot": {"rect": [0, 60, 4, 4]}}}],
        "bones": [{"name": "root"}, {"name": "head", "parent": "root", "position": [0, 90]}],
        "slots": [{"name": "hat", "bone": "head", "attachment": "hat"}, {"name": "shirt", "bone": "root", "attachment": "shirt"},
                  {"name": "empty", "bone": "root"}],
        "skins": {"default": {"shirt": {"shirt": {"uvs": [[0, 0], [1, 0], [1, 1], [0, 1]], "triangles": [0, 1, 2, 0, 2, 3],
                                                  "vertices": [[-20, 20], [20, 20], [20, -20], [-20, -20]]}}},
                  "bald": {"hat": {"hat": {"region": "dot"}}}},
        "animations": {"nod": {"bones": {"head": {"rotation": [[0, 0], [1, 60]]}}}}})");
    return R"("skeletonAsset": "Assets/Resources/Doll.skeleton")";
  }

  /// A `T` beside an animated doll.
  template <class T>
  Ref<T> OnDoll(const std::string& fields = "") {
    return Make<T>(fields, R"({"type": "AnimatedSkeleton", )" + Doll() + "}", R"("scale": [100, 100, 1])");
  }

  Rect Shown(const Color& color) {
    Step();
    return test::AreaOfColor(color);
  }

  static constexpr Rect kHat{180, 280, 40, 20};
  static constexpr Rect kShirt{180, 180, 40, 40};
};

}  // namespace playpen
