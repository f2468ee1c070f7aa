/*
 * Keeps a renderer's materials and its place in the drawing order, and turns what a subclass shows
 * into draw items. `m_materials` is what gets drawn; `m_own` records which materials this renderer
 * need not copy before handing them out for change. The shared accessors leave materials as they
 * are, while reading `materials()` or `material()` swaps in copies. Drawing runs from `Draw` to
 * the subclass's `DrawVisible`, which comes back through `Submit`.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/class.h"
#include "engine/render/sorting_layer.h"

namespace engine {

const std::vector<Ref<Material>>& Renderer::sharedMaterials() const {
  // Filled on first use, also after an empty list was set, so callers can rely on `front()` and on
  // a size of at least 1.
  if (m_materials.empty()) m_materials.push_back(Material::defaultMaterial());
  return m_materials;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
  m_materials = std::move(materials);
  // Forgets own materials that are no longer used: with A and B owned, setting {B, C} leaves only
  // B, and C is copied when next read through `materials()`.
  std::erase_if(m_own,
                [this](const Ref<Material>& own) { return std::ranges::count(m_materials, own) == 0; });
}

Ref<Material> Renderer::sharedMaterial() const {
  return sharedMaterials().front();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
  std::vector<Ref<Material>> materials = sharedMaterials();
  materials.front() = std::move(material);
  SetSharedMaterials(std::move(materials));
}

const std::vector<Ref<Material>>& Renderer::materials() {
  // Called for its effect: an empty list gets the default material, which is then copied below.
  sharedMaterials();
  for (Ref<Material>& material : m_materials) MakeOwn(material);
  return m_materials;
}

void Renderer::SetMaterials(std::vector<Ref<Material>> materials) {
  m_materials = materials;
  m_own = std::move(materials);
}

Ref<Material> Renderer::material() {
  sharedMaterials();
  MakeOwn(m_materials.front());
  return m_materials.front();
}

void Renderer::SetMaterial(Ref<Material> material) {
  SetSharedMaterial(material);
  if (std::ranges::count(m_own, material) == 0) m_own.push_back(std::move(material));
}

// `material` is an element of `m_materials`, so the copy is what gets drawn from then on.
// Recording it in `m_own` makes later reads answer the same copy.
void Renderer::MakeOwn(Ref<Material>& material) {
  if (!material) material = Material::defaultMaterial();
  // The default material is copied even when listed as own, because other renderers draw with it
  // too.
  if (material != Material::defaultMaterial() && std::ranges::count(m_own, material) > 0) return;
  material = material->Copy();
  m_own.push_back(material);
}

std::string Renderer::sortingLayerName() const {
  return SortingLayer::IDToName(m_sortingLayer);
}

void Renderer::SetSortingLayerName(std::string_view name) {
  m_sortingLayer = SortingLayer::NameToID(name);
}

Bounds Renderer::bounds() const {
  return localBounds().Transformed(transform()->localToWorldMatrix());
}

void Renderer::Draw(DrawList& list) {
  if (list.Sees(gameObject()->layer())) DrawVisible(list);
}

void Renderer::Submit(DrawList& list, DrawItem item) const {
  // The first material may itself be null; the item then sorts in the transparent queue.
  if (!item.material) item.material = sharedMaterials().front().get();
  const int queue = item.material ? item.material->renderQueue() : kTransparentQueue;
  list.BeginGroup({m_sortingLayer, m_sortingOrder, queue, transform()->position()});
  list.Add(item);
}

void Renderer::SubmitSubMeshes(DrawList& list, std::span<const Geometry> parts,
                               const Matrix4& toWorld) const {
  const std::vector<Ref<Material>>& materials = sharedMaterials();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // With 4 parts and 2 materials the indices are 0, 1, 1, 1. The list is never empty here, so
    // `size() - 1` does not wrap.
    Submit(list, {&parts[i], toWorld, materials[std::min(i, materials.size() - 1)].get()});
  }
}

void Renderer::Describe(ClassBuilder<Renderer>& type) {
  constexpr Use kBoth = kSaved | kScript;
  type.Property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials, kBoth)
      .Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial, kBoth)
      .Property("materials", &Renderer::materials, &Renderer::SetMaterials)
      .Property("material", &Renderer::material, &Renderer::SetMaterial)
      .Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName, kBoth)
      .Field("sortingLayerID", &Renderer::m_sortingLayer, kScript)
      .Field("sortingOrder", &Renderer::m_sortingOrder)
      .Property("localBounds", &Renderer::localBounds)
      .Property("bounds", &Renderer::bounds);
}

}  // namespace engine
