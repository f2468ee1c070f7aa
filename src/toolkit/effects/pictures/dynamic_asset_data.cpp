/*
 * Cuts named sprites out of a texture that the caller hands in, and remembers them. An entry keeps
 * its rectangle, pivot, border and last sprite; the collection keeps the entries and a dictionary
 * from name to sprite. A request asks the dictionary first, and has the entry make a sprite when
 * none with a live texture is found there. Adding and removing entries leaves the dictionary as it
 * is.
 */
#include "toolkit/effects/pictures/dynamic_asset_data.h"

#include <algorithm>

#include "engine/core/text.h"
#include "toolkit/effects/element_at.h"

namespace playpen {

using engine::Sprite;
using engine::Texture2D;

// Without a source it leaves before isDirty is cleared, so the mark still holds for a later call
// that brings one.
Ref<Sprite> SpriteInfo::CreateSprite(const Ref<Texture2D>& source, bool forceReload) {
  if (!source) return nullptr;
  if (sprite && sprite->texture() && !isDirty && !forceReload) return sprite;
  isDirty = false;

  const Vector2 size = rect.width == 0 || rect.height == 0 ? source->size() : rect.size();
  // With a 64 by 64 source and a rect of 30 by 20 at (50, 10), the corners (50, 10) and (80, 30)
  // are cut back to (50, 10) and (64, 30).
  const Rect area =
      Rect::FromCorners(rect.min(), rect.min() + size).Intersection(Rect::FromCorners({}, source->size()));
  sprite = New<Sprite>(source, area, pivot, engine::kDefaultPixelsPerUnit, border);
  sprite->SetName(name().empty() ? source->name() : name());
  return sprite;
}

bool DynamicAssetData::Contains(std::string_view name) const {
  return static_cast<bool>(ElementNamed(sprites, name));
}

Ref<SpriteInfo> DynamicAssetData::GetSpriteInfo(std::string_view name) const {
  const Ref<SpriteInfo> nameless = ElementNamed(sprites, "");
  return nameless ? nameless : ElementNamed(sprites, name);
}

// Word order does not matter: "Red car" is split into "red" and "car", and both are found in
// "car_RED_01". An empty match returns the list as it stands, while a search leaves out null and
// nameless entries.
DynamicAssetData::Entries DynamicAssetData::GetListOfSprites(std::string_view match) const {
  if (match.empty()) return sprites;
  const std::vector<std::string> words = text::Split(text::ToLower(match), " ");
  Entries matching;
  for (const Ref<SpriteInfo>& entry : sprites) {
    if (!entry || entry->name().empty()) continue;
    const std::string name = text::ToLower(entry->name());
    const auto isInName = [&](const std::string& word) { return text::Contains(name, word); };
    if (std::all_of(words.begin(), words.end(), isInName)) matching.push_back(entry);
  }
  return matching;
}

Ref<SpriteInfo> DynamicAssetData::RectAt(int index) const {
  return ElementAt(sprites, index);
}

// A sprite whose texture is gone counts as absent, and so does a stored null.
Ref<Sprite> DynamicAssetData::Cached(std::string_view name) const {
  const auto found = mSpriteDict.find(name);
  return found != mSpriteDict.end() && found->second && found->second->texture() ? found->second : nullptr;
}

// With no entry of this name the texture is not used, but a sprite made earlier under the name can
// still be found.
Ref<Sprite> DynamicAssetData::GetSprite(std::string_view spriteName, const Ref<Texture2D>& texture) {
  const Ref<SpriteInfo> entry = ElementNamed(sprites, spriteName);
  return entry ? GetSprite(*entry, texture) : Cached(spriteName);
}

Ref<Sprite> DynamicAssetData::GetSprite(SpriteInfo& entry, const Ref<Texture2D>& texture) {
  if (const Ref<Sprite> cached = Cached(entry.name())) return cached;
  // A null texture stores a null here, which Cached passes over, so the next call tries again.
  return mSpriteDict[entry.name()] = entry.CreateSprite(texture, false);
}

// An entry that is already there keeps its place in the list, its border and its pivot.
void DynamicAssetData::Add(const std::string& name, const Rect& rect, const std::string& guid) {
  Ref<SpriteInfo> entry = ElementNamed(sprites, name);
  if (!entry) entry = sprites.emplace_back(New<SpriteInfo>());
  entry->SetName(name);
  entry->rect = rect;
  entry->textureGUID = guid;
}

void DynamicAssetData::Remove(const Ref<SpriteInfo>& selected) {
  const auto found = std::find(sprites.begin(), sprites.end(), selected);
  if (found != sprites.end()) sprites.erase(found);
}

// Taken by value, because a caller may pass sprites itself: erasing from that list would upset a
// loop running over it.
void DynamicAssetData::Remove(Entries selected) {
  for (const Ref<SpriteInfo>& entry : selected) Remove(entry);
}

void TrimInfo::Describe(ClassBuilder<TrimInfo>& type) {
  type.Constructor<>()
      .Field("originWidth", &TrimInfo::originWidth)
      .Field("originHeight", &TrimInfo::originHeight)
      .Field("trimRect", &TrimInfo::trimRect)
      .Method("GetCenterOffset", &TrimInfo::GetCenterOffset);
}

void SpriteInfo::Describe(ClassBuilder<SpriteInfo>& type) {
  type.Constructor<>()
      .Property("name", &SpriteInfo::name, &SpriteInfo::SetName, kSaved | kScript)
      .Field("rect", &SpriteInfo::rect)
      .Field("border", &SpriteInfo::border)
      .Field("pivot", &SpriteInfo::pivot)
      .Field("isDirty", &SpriteInfo::isDirty)
      .Field("textureGUID", &SpriteInfo::textureGUID)
      .Field("originalName", &SpriteInfo::originalName)
      .Field("alignment", &SpriteInfo::alignment)
      .Field("texture", &SpriteInfo::texture)
      .Field("sprite", &SpriteInfo::sprite, kScript)
      .Method("CreateSprite", &SpriteInfo::CreateSprite);
}

// GetSprite and Remove are overloaded, so a bare member pointer would be ambiguous; the lambdas
// pick the overload by their parameter types.
void DynamicAssetData::Describe(ClassBuilder<DynamicAssetData>& type) {
  using Data = DynamicAssetData;
  type.Constructor<>()
      .Field("path", &DynamicAssetData::path)
      .Field("trimInfo", &DynamicAssetData::trimInfo)
      .Field("sprites", &DynamicAssetData::sprites)
      .Property("Count", &DynamicAssetData::Count)
      .Property("IsTrimValid", &DynamicAssetData::IsTrimValid)
      .Method("Contains", &DynamicAssetData::Contains)
      .Method("GetSpriteInfo", &DynamicAssetData::GetSpriteInfo)
      .Method("GetListOfSprites", &DynamicAssetData::GetListOfSprites)
      .Method("RectAt", &DynamicAssetData::RectAt)
      .Method("Add", &DynamicAssetData::Add)
      .Method("GetSprite", [](Data& self, std::string_view name,
                              Ref<Texture2D> texture) { return self.GetSprite(name, texture); })
      .Method("GetSprite", [](Data& self, SpriteInfo& entry,
                              Ref<Texture2D> texture) { return self.GetSprite(entry, texture); })
      .Method("Remove", [](Data& self, Entries selected) { self.Remove(std::move(selected)); })
      .Method("Remove", [](Data& self, Ref<SpriteInfo> selected) { self.Remove(selected); });
}

}  // namespace playpen
