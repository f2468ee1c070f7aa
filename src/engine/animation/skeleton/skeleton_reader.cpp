// Turns a ".skeleton" file into a SkeletonAsset, and refuses whatever could not be played safely.

#include <fmt/core.h>

#include <algorithm>

#include "engine/animation/skeleton/skeleton_asset.h"
#include "engine/animation/skeleton/skeleton_file.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

namespace file = skeleton_file;

// Takes an optional or a Ref, as both test false when empty. An index of 0 passes, since the
// optional is tested and not its value.
template <class Found>
Found Required(Found found, std::string_view kind, std::string_view name) {
  if (!found) throw JsonError(fmt::format("there is no {} \"{}\"", kind, name));
  return found;
}

// The material must already have a main texture, whose size turns pixels into uvs. The file
// measures from the top of the page and uvs from the bottom, hence the `1 -`: on a page of 100 by
// 200, a rectangle at (10, 20) of 30 by 40 runs from uv (0.1, 0.9) to (0.4, 0.7).
Ref<SkeletonRegion> MakeRegion(const file::Region& entry, const Ref<Material>& material) {
  const Vector2 page = material->mainTexture()->size();
  const Rect& rect = entry.rect;
  if (rect.isEmpty() || rect.x < 0 || rect.y < 0 || rect.xMax() > page.x || rect.yMax() > page.y) {
    throw JsonError("the rectangle must lie on the page");
  }
  const auto region = New<SkeletonRegion>();
  region->material = material;
  region->topLeftUv = {rect.x / page.x, 1 - rect.y / page.y};
  region->bottomRightUv = {rect.xMax() / page.x, 1 - rect.yMax() / page.y};
  region->rotated = entry.rotated;
  // A rotated region lies on its side on the page, so its upright size has width and height
  // swapped.
  region->size = entry.rotated ? Vector2(rect.height, rect.width) : rect.size();
  region->originalSize = entry.size.value_or(region->size + entry.trim);
  // The trim counts from the top left, the offset from the bottom left. A size of 30 by 40 with
  // trim (2, 5) in an original of 40 by 50 gives (2, 50 - 40 - 5) = (2, 5).
  region->offset = {entry.trim.x, region->originalSize.y - region->size.y - entry.trim.y};
  return region;
}

// Builds one asset step by step, resolving each name against what has been added so far. It keeps
// references to the reader and the contents, so both must outlive it, and it serves for a single
// Read.
class SkeletonReader {
 public:
  SkeletonReader(JsonReader& reader, const file::Contents& contents) : m_reader(reader), m_file(contents) {}

  // The order matters: slots name bones, attachments name regions, slots and bones, and mixes name
  // animations. Pages at the top level form the first atlas, so their regions are found before
  // those of "atlases".
  Ref<SkeletonAsset> Read() {
    if (!m_file.pages.empty()) AddAtlas(m_file.pages);
    Each("atlases", m_file.atlases, [&](const file::Atlas& atlas) { AddAtlas(atlas.pages); });
    Each("bones", m_file.bones, [&](const file::Bone& bone) { AddBone(bone); });
    Each("slots", m_file.slots, [&](const file::SlotEntry& slot) { AddSlot(slot); });
    Each("skins", m_file.skins,
         [&](const std::string& name, const file::Skin& skin) { AddSkin(name, skin); });
    // Waits until all skins are read, because a slot's attachment may exist only in one of them.
    // The asset's slots have the same indices as the file's, so an error still names the right
    // entry.
    Each("slots", m_asset->slots,
         [&](const auto& slot) { EnsureAttachment(SlotNamed(slot.name), slot.attachment); });
    Each("animations", m_file.animations,
         [&](const std::string& name, const auto& motion) { AddMotion(name, motion); });
    Each("mixes", m_file.mixes, [&](const file::Mix& mix) { AddMix(mix); });
    m_asset->defaultMix = m_file.mix;
    return m_asset;
  }

 private:
  // These walk a list or a map so that an error names its place.

  template <class T, class Visit>
  void Each(std::string_view key, const std::vector<T>& list, Visit visit) {
    m_reader.At(key, [&] {
      for (std::size_t i = 0; i < list.size(); ++i) m_reader.At(i, [&] { visit(list[i]); });
    });
  }

  template <class T, class Visit>
  void Each(const OrderedMap<T>& map, Visit visit) {
    for (const auto& entry : map) m_reader.At(entry.first, [&] { visit(entry.first, entry.second); });
  }

  template <class T, class Visit>
  void Each(std::string_view key, const OrderedMap<T>& map, Visit visit) {
    m_reader.At(key, [&] { Each(map, visit); });
  }

  int BoneNamed(std::string_view name) const { return *Required(m_asset->FindBone(name), "bone", name); }
  int SlotNamed(std::string_view name) const { return *Required(m_asset->FindSlot(name), "slot", name); }
  // Only the position is a length. With a file scale of 0.01, (200, 0) becomes (2, 0), while the
  // bone's own scale is a ratio and stays as it is.
  BonePose Scaled(const BonePose& pose) const {
    return {pose.position * m_file.scale, pose.rotation, pose.scale};
  }

  Ref<Material> MaterialOf(const file::Page& page) {
    if (page.texture.empty()) {
      // This material is used as it is and gets no entry in `pagePaths`, so UnloadPage leaves its
      // texture in place.
      if (page.material && page.material->mainTexture()) return page.material;
      throw JsonError("a page needs a texture, or a material that has one");
    }
    Ref<Texture2D> texture;
    m_reader.Read(Json(page.texture), texture);
    // A given material is copied, so that the name and texture set below do not change the
    // original.
    const Ref<Material> material = page.material ? page.material->Copy() : New<Material>();
    material->SetName(texture->name());
    material->SetMainTexture(texture);
    // The key is a bare pointer; the atlas's list of materials holds the Ref that keeps it alive.
    m_asset->pagePaths[material.get()] = page.texture;
    return material;
  }

  void AddAtlas(const std::vector<file::Page>& pages) {
    SkeletonAtlas& atlas = m_asset->atlases.emplace_back();
    const auto add = [&](std::string name, const Ref<SkeletonRegion>& region) {
      region->SetName(name);
      // Names must be unique within one atlas only; across atlases, FindRegion takes the first.
      if (!atlas.regions.emplace(name, region).second)
        throw JsonError("there are two regions \"" + name + "\"");
    };
    Each("pages", pages, [&](const file::Page& page) {
      const Ref<Material> material = atlas.materials.emplace_back(MaterialOf(page));
      // A page without regions counts as one region that covers it, named after its texture.
      if (page.regions.empty()) add(material->mainTexture()->name(), SkeletonRegion::Covering(material));
      Each("regions", page.regions, [&](const std::string& name, const file::Region& region) {
        add(name, MakeRegion(region, material));
      });
    });
  }

  void AddBone(const file::Bone& bone) {
    // The bone is not in the list yet, so one that names itself as its parent is refused below as
    // well.
    if (m_asset->FindBone(bone.name)) throw JsonError("there are two bones \"" + bone.name + "\"");
    std::optional<int> parent;
    // With parents first there can be no cycle, and one pass poses all bones.
    if (!bone.parent.empty()) parent = Required(m_asset->FindBone(bone.parent), "earlier bone", bone.parent);
    m_asset->bones.push_back({bone.name, parent, Scaled(bone)});
  }

  void AddSlot(const file::SlotEntry& slot) {
    if (m_asset->FindSlot(slot.name)) throw JsonError("there are two slots \"" + slot.name + "\"");
    // Only the attachment's name is stored here; whether anything answers to it is checked once
    // the skins are read.
    m_asset->slots.push_back({slot.name, BoneNamed(slot.bone), slot.attachment.value_or(""), slot.color});
  }

  void AddSkin(const std::string& skinName, const file::Skin& slots) {
    // The asset starts out with its default skin in the list, so a skin called "default" in the
    // file fills that one instead of adding a second.
    Ref<SkeletonSkin> skin = m_asset->FindSkin(skinName);
    if (!skin) skin = m_asset->skins.emplace_back(New<SkeletonSkin>(skinName));
    Each(slots, [&](const std::string& slot, const auto& attachments) {
      Each(attachments, [&](const std::string& name, const file::AttachmentEntry& entry) {
        skin->SetAttachment(SlotNamed(slot), name, MakeAttachment(name, entry));
      });
    });
  }

  /// A name that the default skin lacks stands for the region of that name. Without one, some skin must know
  /// it.
  void EnsureAttachment(int slot, const std::string& name) {
    const auto knows = [&](const Ref<SkeletonSkin>& skin) { return !!skin->GetAttachment(slot, name); };
    if (name.empty() || knows(m_asset->defaultSkin)) return;
    // If neither a region nor a skin has the name, MakeAttachment below throws for the missing
    // region. If a region has it, the default skin gets an attachment even when another skin knows
    // the name, so a figure without that skin has something to show.
    if (!m_asset->FindRegion(name) && std::any_of(m_asset->skins.begin(), m_asset->skins.end(), knows))
      return;
    m_asset->defaultSkin->SetAttachment(slot, name, MakeAttachment(name, {}));
  }

  Ref<Attachment> MakeAttachment(const std::string& name, const file::AttachmentEntry& entry) const {
    const std::string regionName = entry.region.value_or(name);
    // Meshes need a region too, since BuildParts takes the material from it and skips attachments
    // without one.
    const Ref<SkeletonRegion> region = Required(m_asset->FindRegion(regionName), "region", regionName);
    // Triangles without uvs also count as a mesh, so such an entry goes through the mesh checks
    // instead of turning into a rectangle.
    const bool isMesh = !entry.uvs.empty() || !entry.triangles.empty();
    const Ref<Attachment> attachment = isMesh ? MakeMesh(entry) : MakeRectangle(entry, region);
    attachment->SetName(name);
    attachment->region = region;
    attachment->color = entry.color;
    return attachment;
  }

  Ref<Attachment> MakeRectangle(const file::AttachmentEntry& entry, const Ref<SkeletonRegion>& region) const {
    const auto rectangle = New<RegionAttachment>();
    rectangle->region = region;
    rectangle->pose = Scaled(entry);
    // Both sizes are in the file's units: a region 200 wide at a scale of 0.01 becomes 2 wide.
    rectangle->size = entry.size.value_or(region->originalSize) * m_file.scale;
    rectangle->UpdateCorners();
    return rectangle;
  }

  Ref<Attachment> MakeMesh(const file::AttachmentEntry& entry) const {
    // If an entry has both lists, the weights win and the vertices are ignored.
    const bool weighted = !entry.weights.empty();
    if ((weighted ? entry.weights.size() : entry.vertices.size()) != entry.uvs.size()) {
      throw JsonError("a mesh needs vertices or weights, as many as it has uvs");
    }
    CheckTriangles(entry.triangles, entry.uvs.size());
    const auto mesh = New<MeshAttachment>();
    mesh->shape->triangles = entry.triangles;
    for (std::size_t i = 0; i < entry.uvs.size(); ++i) {
      // Flipped like the uvs of a region: 0.25 from the top becomes 0.75 from the bottom.
      MeshAttachment::Point point{.uv = {entry.uvs[i].x, 1 - entry.uvs[i].y}};
      if (weighted) {
        point.influences = Influences(entry.weights[i]);
      } else {
        point.influences.push_back({.position = entry.vertices[i] * m_file.scale});
      }
      mesh->shape->points.push_back(std::move(point));
    }
    return mesh;
  }

  std::vector<MeshAttachment::Influence> Influences(const std::vector<file::Weight>& weights) const {
    float total = 0;
    for (const file::Weight& weight : weights) total += weight.weight;
    // Written as a negation so that a NaN total is refused too. An empty list adds up to 0 and is
    // refused as well, which keeps the division below from dividing by zero.
    if (!(total > 0)) throw JsonError("every vertex needs some weight");
    std::vector<MeshAttachment::Influence> influences;
    for (const file::Weight& weight : weights) {
      // Dividing by the total makes the weights add up to 1: 1 and 3 become 0.25 and 0.75.
      influences.push_back(
          {BoneNamed(weight.bone), Vector2(weight.x, weight.y) * m_file.scale, weight.weight / total});
    }
    return influences;
  }

  void AddMotion(const std::string& name, const file::Motion& entry) {
    const Ref<SkeletonMotion> motion = m_asset->animations.emplace_back(New<SkeletonMotion>());
    motion->SetName(name);
    // ReadKeys only ever raises this, so without the reset a short animation would take over the
    // length of a longer one before it.
    m_lastKeyTime = 0;
    Each("bones", entry.bones, [&](const std::string& bone, const auto& keys) {
      motion->bones.push_back(ReadBoneKeys(bone, keys));
    });
    Each("slots", entry.slots, [&](const std::string& slot, const auto& keys) {
      motion->slots.push_back(ReadSlotKeys(slot, keys));
    });
    motion->length = entry.length.value_or(m_lastKeyTime);
    // The negated test also refuses NaN.
    if (!(motion->length >= 0)) throw JsonError("the length must be 0 or more");
  }

  SkeletonMotion::BoneKeys ReadBoneKeys(const std::string& bone, const OrderedMap<Json>& properties) {
    SkeletonMotion::BoneKeys keys{BoneNamed(bone)};
    Each(properties, [&](const std::string& property, const Json& json) {
      if (property == "position") return ReadKeys(json, keys.position);
      if (property == "rotation") return ReadKeys(json, keys.rotation);
      if (property == "scale") return ReadKeys(json, keys.scale);
      throw JsonError("a bone has keys for position, rotation and scale");
    });
    // Keyed positions are added to the setup pose, which is already scaled, so they need the same
    // scale. Rotations and scales have no length in them.
    for (Vector2& position : keys.position.values) position *= m_file.scale;
    return keys;
  }

  SkeletonMotion::SlotKeys ReadSlotKeys(const std::string& slot, const OrderedMap<Json>& properties) {
    SkeletonMotion::SlotKeys keys{SlotNamed(slot)};
    Each(properties, [&](const std::string& property, const Json& json) {
      if (property == "color") return ReadKeys(json, keys.color);
      if (property == "attachment") return ReadKeys(json, keys.attachment);
      throw JsonError("a slot has keys for color and attachment");
    });
    // Makes an attachment that nobody knows fail while loading rather than leave the slot empty
    // during play. Empty names pass.
    for (const std::string& name : keys.attachment.values) EnsureAttachment(keys.slot, name);
    return keys;
  }

  template <class T>
  void ReadKeys(const Json& json, Keys<T>& keys) {
    keys.times.Read(m_reader, json, [&](const Json& value) {
      T& read = keys.values.emplace_back();
      // Null leaves the new string empty, which shows nothing. For other types null goes to the
      // reader like any value.
      const bool isNoAttachment = std::is_same_v<T, std::string> && value.isNull();
      if (!isNoAttachment) m_reader.Read(value, read);
    });
    m_lastKeyTime = std::max(m_lastKeyTime, keys.times.end());
  }

  void AddMix(const file::Mix& mix) {
    // Called only for the check; the animations found are not kept.
    for (const std::string& name : {mix.from, mix.to})
      Required(m_asset->FindAnimation(name), "animation", name);
    // If a pair is listed twice, the later entry replaces the earlier.
    m_asset->mixes[{mix.from, mix.to}] = mix.seconds;
  }

  JsonReader& m_reader;
  const file::Contents& m_file;
  Ref<SkeletonAsset> m_asset = New<SkeletonAsset>();
  float m_lastKeyTime = 0;  ///< Of the animation that is being read.
};

}  // namespace

// Works in two passes: the reader fills plain structs from the JSON, then SkeletonReader resolves
// and checks them. The contents live only for this call, so the asset must hold copies of what it
// needs and no references into them.
Ref<SkeletonAsset> SkeletonAsset::Read(JsonReader& reader, const Json& json) {
  file::Contents contents;
  reader.Read(json, contents);
  return SkeletonReader(reader, contents).Read();
}

}  // namespace engine
