#pragma once

#include <map>

#include "engine/render/sprite.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Where a stored picture lay in the picture that it was trimmed from. All in pixels, from the bottom left.
class TrimInfo : public Record {
 public:
  int originWidth = 0;
  int originHeight = 0;
  Rect trimRect;

  /// From the centre of the untrimmed picture to that of the kept part.
  Vector2 GetCenterOffset() const { return trimRect.center() - Vector2(originWidth, originHeight) / 2.f; }

  static void Describe(ClassBuilder<TrimInfo>& type);
};

/// A rectangle of a picture to make a sprite of. An entry without a name answers for every name.
class SpriteInfo : public Record {
 public:
  Rect rect;       ///< A width or height of 0 stands for the whole texture.
  Vector4 border;  ///< Left, bottom, right, top.
  Vector2 pivot{0.5f, 0.5f};
  Ref<engine::Sprite> sprite;  ///< The last one made.
  bool isDirty = false;        ///< Has the next `CreateSprite` make a new one.

  // Kept for content tools.
  std::string textureGUID;
  std::string originalName;
  int alignment = 0;
  Ref<engine::Texture2D> texture;

  /// The last sprite while it is still good, or else a new one, cut off at the texture's edges.
  Ref<engine::Sprite> CreateSprite(const Ref<engine::Texture2D>& source, bool forceReload);

  static void Describe(ClassBuilder<SpriteInfo>& type);
};

/// Describes a picture that is shipped as bytes and decoded by the `DynamicAssetManager`.
class DynamicAssetData : public Object {
 public:
  using Entries = std::vector<Ref<SpriteInfo>>;

  /// The ending of every `path`; alone, it stands for no picture.
  static constexpr char kBytesExtension[] = ".bytes";

  std::string path;
  Ref<TrimInfo> trimInfo;
  Entries sprites;

  int Count() const { return static_cast<int>(sprites.size()); }
  bool IsTrimValid() const { return trimInfo && trimInfo->originWidth != 0 && trimInfo->originHeight != 0; }

  bool Contains(std::string_view name) const;
  /// The first entry without a name if there is one, and else the first of this name.
  Ref<SpriteInfo> GetSpriteInfo(std::string_view name) const;
  /// The entries whose names hold every word of `match`, in any case; all for an empty one.
  Entries GetListOfSprites(std::string_view match) const;
  Ref<SpriteInfo> RectAt(int index) const;

  /// Made once for each name, and again after its texture has been destroyed.
  Ref<engine::Sprite> GetSprite(std::string_view spriteName, const Ref<engine::Texture2D>& texture);
  Ref<engine::Sprite> GetSprite(SpriteInfo& entry, const Ref<engine::Texture2D>& texture);

  /// Changes the entry of that name, or else appends one.
  void Add(const std::string& name, const Rect& rect, const std::string& guid);
  void Remove(const Ref<SpriteInfo>& selected);
  void Remove(Entries selected);

  static void Describe(ClassBuilder<DynamicAssetData>& type);

 private:
  Ref<engine::Sprite> Cached(std::string_view name) const;

  std::map<std::string, Ref<engine::Sprite>, std::less<>> mSpriteDict;
};

}  // namespace playpen
