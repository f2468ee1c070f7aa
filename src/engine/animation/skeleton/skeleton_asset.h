#pragma once

#include <optional>

#include "engine/animation/keys.h"
#include "engine/animation/skeleton/skin.h"

namespace engine {

/// One animation of a skeleton.
class SkeletonMotion : public Object {
 public:
  /// Position and rotation are added to the setup pose, and scale multiplies it.
  struct BoneKeys {
    int bone = 0;
    Keys<Vector2> position;
    Keys<float> rotation;
    Keys<Vector2> scale;
  };

  struct SlotKeys {
    int slot = 0;
    Keys<Color> color;
    Keys<std::string> attachment;  ///< An empty name shows nothing.
  };

  float length = 0;
  std::vector<BoneKeys> bones;
  std::vector<SlotKeys> slots;
};

/// What a ".skeleton" file holds, shared by all who play it; see docs/content/animation.md.
/// Every index in it is valid.
class SkeletonAsset : public Object {
 public:
  struct BoneSetup {
    std::string name;
    std::optional<int> parent;  ///< Always an earlier bone.
    BonePose pose;
  };

  struct SlotSetup {
    std::string name;
    int bone = 0;
    std::string attachment;
    Color color = kWhite;
  };

  std::vector<SkeletonAtlas> atlases;
  /// The project path of the texture of each page that names one.
  std::map<const Material*, std::string> pagePaths;
  std::vector<BoneSetup> bones;
  std::vector<SlotSetup> slots;  ///< From back to front.
  Ref<SkeletonSkin> defaultSkin = New<SkeletonSkin>("default");
  std::vector<Ref<SkeletonSkin>> skins{defaultSkin};
  std::vector<Ref<SkeletonMotion>> animations;
  float defaultMix = 0;
  std::map<std::pair<std::string, std::string>, float> mixes;

  /// Throws a JsonError for a skeleton that is not sound.
  static Ref<SkeletonAsset> Read(JsonReader& reader, const Json& json);

  std::optional<int> FindBone(std::string_view name) const;
  std::optional<int> FindSlot(std::string_view name) const;
  Ref<SkeletonSkin> FindSkin(std::string_view name) const;
  Ref<SkeletonMotion> FindAnimation(std::string_view name) const;
  /// The first of that name, in the order of the atlases.
  Ref<SkeletonRegion> FindRegion(std::string_view name) const;

  /// Of all pages of all atlases.
  std::vector<Ref<Material>> Materials() const;

  /// Makes a page let go of its texture, for as long as nobody draws with that page.
  void UnloadPage(Material& page) const;
  /// Gives the texture back to a page that has let go of it.
  void ReloadPage(Material& page) const;

  /// How long one animation takes to fade into the other.
  float MixSeconds(const std::string& from, const std::string& to) const;

  static void Describe(ClassBuilder<SkeletonAsset>& type);
};

}  // namespace engine
