/*
 * Builds a graphic's mesh on demand, lets the effects on its object reshape it, and hands it to
 * the draw list. `Show` runs for each draw, but the mesh is kept until something marks it dirty or
 * its rectangle changes.
 */
#include "engine/canvas/graphic.h"

namespace engine {

bool Graphic::HitTest(Vector2 screenPoint, const Ref<Camera>& camera) const {
  return rectTransform()->ContainsScreenPoint(screenPoint, camera);
}

const Geometry& Graphic::mesh() {
  const Rect now = area();
  if (!m_dirty && now == m_builtArea) return m_mesh;
  // Cleared before building, so a mark set while the mesh is being filled lasts until the next
  // call.
  m_dirty = false;
  m_builtArea = now;
  m_mesh.Clear();
  OnPopulateMesh(m_mesh);
  for (const Ref<MeshEffect>& effect : GetComponents<MeshEffect>()) {
    if (effect->isActiveAndEnabled()) effect->ModifyMesh(m_mesh, now);
  }
  return m_mesh;
}

void Graphic::OnPopulateMesh(Geometry& mesh) {
  if (!area().isEmpty()) mesh.AddQuad(area(), kWholeTexture, ToColor32(m_color));
}

void Graphic::ResizeTo(Vector2 size) {
  const Ref<RectTransform> rectangle = rectTransform();
  // With both anchors at one point the size delta is the whole size, no longer a difference from
  // the parent's.
  rectangle->SetAnchorMax(rectangle->anchorMin());
  rectangle->SetSizeDelta(size);
}

void Graphic::Show(DrawList& list, float alpha, float pixelsPerUnit) {
  // An invisible full-screen touch blocker would cost as much to draw as a visible one.
  if (m_culled || !(alpha * m_color.a > 0)) return;
  // Told before `mesh()` is called below, so a subclass that marks itself dirty here is rebuilt in
  // the same draw.
  if (std::exchange(m_pixelsPerUnit, pixelsPerUnit) != pixelsPerUnit) OnScaleFactorChanged();
  // The graphic's own colour is already in the vertices. Only the tint and the inherited alpha go
  // in here, so pressing a button or fading a group rebuilds no mesh.
  Submit(list, {.geometry = &mesh(),
                .transform = transform()->localToWorldMatrix(),
                .material = m_material.get(),
                .texture = mainTexture().get(),
                .tint = ToColor32(m_tint.WithAlpha(m_tint.a * alpha))});
}

void Graphic::Describe(ClassBuilder<Graphic>& type) {
  constexpr Use kBoth = kSaved | kScript;
  type.Property("color", &Graphic::color, &Graphic::SetColor, kBoth)
      .Property("material", &Graphic::material, &Graphic::SetMaterial, kBoth)
      .Field("raycastTarget", &Graphic::m_raycastTarget)
      .Property("mainTexture", &Graphic::mainTexture)
      .Property("canvas", &Graphic::canvas)
      .Method("SetNativeSize", &Graphic::SetNativeSize);
}

void MeshEffect::Refresh() {
  if (const auto graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void MeshEffect::Describe(ClassBuilder<MeshEffect>& type) {
  type.Method("Refresh", &MeshEffect::Refresh);
}

}  // namespace engine
