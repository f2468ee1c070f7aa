#pragma once

#include "engine/canvas/canvas.h"
#include "engine/render/material.h"

namespace engine {

/// Something that a canvas draws and that fingers can land on; an object has one. By itself it is a rectangle
/// of plain colour. Its mesh is rebuilt only when it was marked dirty or its rectangle changed, never for a
/// move.
class Graphic : public CanvasBehaviour {
 public:
  const Color& color() const { return m_color; }
  void SetColor(const Color& color) { SetIfChanged(m_color, color); }
  /// The default material when none is set.
  Ref<Material> material() const { return m_material ? m_material : Material::defaultMaterial(); }
  void SetMaterial(Ref<Material> material) { m_material = std::move(material); }
  /// Whether it catches touches.
  bool raycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool on) { m_raycastTarget = on; }
  /// A culled graphic is neither drawn nor touched.
  bool culled() const { return m_culled; }
  void SetCulled(bool culled) { m_culled = culled; }
  /// Multiplies the colour without changing it: how a button shows that it is pressed.
  void SetTint(const Color& tint) { m_tint = tint; }

  /// The nearest canvas above it.
  Ref<Canvas> canvas() const { return GetComponentInParent<Canvas>(true); }

  /// What the mesh is drawn with; without one, the material's main texture or else plain white.
  virtual Ref<Texture> mainTexture() const { return nullptr; }
  /// Gives the rectangle the size of the picture.
  virtual void SetNativeSize() {}
  /// Whether a finger at a screen point is on it: by default, inside its rectangle. `camera` is none on an
  /// overlay.
  virtual bool HitTest(Vector2 screenPoint, const Ref<Camera>& camera) const;

  /// In its own space, brought up to date.
  const Geometry& mesh();
  void SetVerticesDirty() { m_dirty = true; }

  static void Describe(ClassBuilder<Graphic>& type);

 protected:
  /// Fills the empty mesh; vertices carry the graphic's colour.
  virtual void OnPopulateMesh(Geometry& mesh);
  /// Adds the mesh to the canvas's group. `item` is filled in; a graphic with several textures adds copies of
  /// it.
  virtual void Submit(DrawList& list, DrawItem item) { list.Add(item); }
  /// Told before drawing when the screen pixels to a unit have changed.
  virtual void OnScaleFactorChanged() {}

  /// Its rectangle, in its own space.
  Rect area() const { return rectTransform()->rect(); }
  float pixelsPerUnit() const { return m_pixelsPerUnit; }
  /// Collapses the anchors and gives the rectangle that size.
  void ResizeTo(Vector2 size);

  /// For setters: marks the mesh dirty when the value is new.
  template <class T>
  void SetIfChanged(T& value, const T& to) {
    if (value == to) return;
    value = to;
    SetVerticesDirty();
  }

 private:
  friend class Canvas;
  void Show(DrawList& list, float alpha, float pixelsPerUnit);

  Color m_color = kWhite;
  Color m_tint = kWhite;
  Ref<Material> m_material;
  bool m_raycastTarget = true;
  bool m_culled = false;

  Geometry m_mesh;
  Rect m_builtArea;
  float m_pixelsPerUnit = 1;
  bool m_dirty = true;
};

/// Reshapes the mesh of the graphic on its object after that has been built.
class MeshEffect : public CanvasBehaviour {
 public:
  virtual void ModifyMesh(Geometry& mesh, const Rect& area) = 0;
  /// Has the graphic rebuilt.
  void Refresh();

  static void Describe(ClassBuilder<MeshEffect>& type);

 private:
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }
};

}  // namespace engine
