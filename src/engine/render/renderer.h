#pragma once

#include <span>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

/// A component that cameras draw, with its materials and its place in the order of drawing.
class Renderer : public Component, public Drawable {
 public:
  /// The materials as they were given, perhaps shared with others. At first, the default material.
  const std::vector<Ref<Material>>& sharedMaterials() const;
  void SetSharedMaterials(std::vector<Ref<Material>> materials);
  Ref<Material> sharedMaterial() const;
  void SetSharedMaterial(Ref<Material> material);

  /// Reading these first replaces shared materials with copies that only this renderer uses. What is set
  /// through them counts as its own.
  const std::vector<Ref<Material>>& materials();
  void SetMaterials(std::vector<Ref<Material>> materials);
  Ref<Material> material();
  void SetMaterial(Ref<Material> material);

  int sortingLayerID() const { return m_sortingLayer; }
  void SetSortingLayerID(int id) { m_sortingLayer = id; }
  std::string sortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  /// Around what it draws, in its object's space.
  virtual Bounds localBounds() const { return {}; }
  /// The same in world space.
  virtual Bounds bounds() const;

  static void Describe(ClassBuilder<Renderer>& type);

 protected:
  /// A subclass that overrides these calls them too.
  void OnEnable() override { StartDrawing(); }
  void OnDisable() override { StopDrawing(); }

  /// Adds what it shows, through `Submit`. Called only for cameras that see the object's layer.
  virtual void DrawVisible(DrawList& list) = 0;

  /// Adds an item at this renderer's place in the order; without a material, with its first.
  void Submit(DrawList& list, DrawItem item) const;
  /// Adds each part with the material of the same index, or else the last.
  void SubmitSubMeshes(DrawList& list, std::span<const Geometry> parts, const Matrix4& toWorld) const;

 private:
  void Draw(DrawList& list) final;
  void MakeOwn(Ref<Material>& material);

  mutable std::vector<Ref<Material>> m_materials;
  std::vector<Ref<Material>> m_own;
  int m_sortingLayer = 0;
  int m_sortingOrder = 0;
};

}  // namespace engine
