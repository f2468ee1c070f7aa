/*
 * Ties the keys of a skeleton file to the fields of plain structs, so that a JsonReader can fill a
 * whole Contents from the JSON. Contents sits at the top and the other types nest below it. Names
 * of bones, slots and regions stay plain strings here; SkeletonReader resolves them later.
 */
#include "engine/animation/skeleton/skeleton_file.h"

namespace engine::skeleton_file {
namespace {

// For types that derive from BonePose: the three pose keys stand beside the type's own keys
// instead of in a nested object. Returns the builder so that the caller can chain on.
template <class T>
ClassBuilder<T>& DescribePose(ClassBuilder<T>& type) {
  return type.Field("position", &T::position).Field("rotation", &T::rotation).Field("scale", &T::scale);
}

}  // namespace

void Region::Describe(ClassBuilder<Region>& type) {
  type.Field("rect", &Region::rect)
      .Field("rotated", &Region::rotated)
      .Field("size", &Region::size)
      .Field("trim", &Region::trim);
}

void Page::Describe(ClassBuilder<Page>& type) {
  type.Field("texture", &Page::texture).Field("material", &Page::material).Field("regions", &Page::regions);
}

void Atlas::Describe(ClassBuilder<Atlas>& type) {
  type.Field("pages", &Atlas::pages);
}

void Bone::Describe(ClassBuilder<Bone>& type) {
  DescribePose(type).Field("name", &Bone::name).Field("parent", &Bone::parent);
}

void SlotEntry::Describe(ClassBuilder<SlotEntry>& type) {
  type.Field("name", &SlotEntry::name)
      .Field("bone", &SlotEntry::bone)
      .Field("attachment", &SlotEntry::attachment)
      .Field("color", &SlotEntry::color);
}

void Weight::Describe(ClassBuilder<Weight>& type) {
  type.Field("bone", &Weight::bone)
      .Field("x", &Weight::x)
      .Field("y", &Weight::y)
      .Field("weight", &Weight::weight);
}

// An entry without "region" uses the region of its own name, and a rectangle without "size" takes
// the region's original size.
void AttachmentEntry::Describe(ClassBuilder<AttachmentEntry>& type) {
  DescribePose(type)
      .Field("region", &AttachmentEntry::region)
      .Field("color", &AttachmentEntry::color)
      .Field("size", &AttachmentEntry::size)
      .Field("uvs", &AttachmentEntry::uvs)
      .Field("triangles", &AttachmentEntry::triangles)
      .Field("vertices", &AttachmentEntry::vertices)
      .Field("weights", &AttachmentEntry::weights);
}

// Without "length", the animation ends at its last key.
void Motion::Describe(ClassBuilder<Motion>& type) {
  type.Field("length", &Motion::length).Field("bones", &Motion::bones).Field("slots", &Motion::slots);
}

void Mix::Describe(ClassBuilder<Mix>& type) {
  type.Field("from", &Mix::from).Field("to", &Mix::to).Field("seconds", &Mix::seconds);
}

// "mix" is the fade time for pairs of animations that "mixes" does not list.
void Contents::Describe(ClassBuilder<Contents>& type) {
  type.Field("scale", &Contents::scale)
      .Field("pages", &Contents::pages)
      .Field("atlases", &Contents::atlases)
      .Field("bones", &Contents::bones)
      .Field("slots", &Contents::slots)
      .Field("skins", &Contents::skins)
      .Field("animations", &Contents::animations)
      .Field("mix", &Contents::mix)
      .Field("mixes", &Contents::mixes);
}

}  // namespace engine::skeleton_file
