#pragma once

#include "engine/animation/skeleton/pose.h"
#include "engine/io/json_record.h"
#include "engine/io/ordered_map.h"
#include "engine/render/material.h"

/// A ".skeleton" file as it is written, before its names are resolved and its values checked.
namespace engine::skeleton_file {

struct Region {
  Rect rect;
  bool rotated = false;
  std::optional<Vector2> size;
  Vector2 trim;

  static void Describe(ClassBuilder<Region>& type);
};

struct Page {
  std::string texture;  ///< A path.
  Ref<Material> material;
  OrderedMap<Region> regions;

  static void Describe(ClassBuilder<Page>& type);
};

struct Atlas {
  std::vector<Page> pages;

  static void Describe(ClassBuilder<Atlas>& type);
};

struct Bone : BonePose {
  std::string name;
  std::string parent;

  static void Describe(ClassBuilder<Bone>& type);
};

struct SlotEntry {
  std::string name;
  std::string bone;
  std::optional<std::string> attachment;
  Color color = kWhite;

  static void Describe(ClassBuilder<SlotEntry>& type);
};

struct Weight {
  std::string bone;
  float x = 0;
  float y = 0;
  float weight = 1;

  static void Describe(ClassBuilder<Weight>& type);
};

/// A mesh when it has `uvs`, and else a region.
struct AttachmentEntry : BonePose {
  std::optional<std::string> region;
  Color color = kWhite;
  std::optional<Vector2> size;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  std::vector<Vector2> vertices;
  std::vector<std::vector<Weight>> weights;

  static void Describe(ClassBuilder<AttachmentEntry>& type);
};

/// Lists of keys, by the name of a bone or slot and then of a property.
using KeyTable = OrderedMap<OrderedMap<Json>>;

struct Motion {
  std::optional<float> length;
  KeyTable bones;
  KeyTable slots;

  static void Describe(ClassBuilder<Motion>& type);
};

struct Mix {
  std::string from;
  std::string to;
  float seconds = 0;

  static void Describe(ClassBuilder<Mix>& type);
};

/// By the name of the slot and then of the attachment.
using Skin = OrderedMap<OrderedMap<AttachmentEntry>>;

struct Contents {
  float scale = 1;
  std::vector<Page> pages;
  std::vector<Atlas> atlases;
  std::vector<Bone> bones;
  std::vector<SlotEntry> slots;
  OrderedMap<Skin> skins;
  OrderedMap<Motion> animations;
  float mix = 0;
  std::vector<Mix> mixes;

  static void Describe(ClassBuilder<Contents>& type);
};

}  // namespace engine::skeleton_file
