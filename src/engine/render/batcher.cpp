/*
 * Collects triangles in world space for as long as material, texture and clip stay the same, and
 * draws them in one call when one of these changes or the pass ends. A pass runs from Begin
 * through any number of Add calls to End, and items are drawn in the order they arrive. Flush is
 * where the pending triangles meet the device: it notes watched textures, picks blending and
 * shader, and empties the buffer on each path.
 */
#include "engine/render/batcher.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>
#include <limits>
#include <map>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/material.h"

namespace engine {
namespace {

using PropertyKind = ShaderProperty::Kind;

/// Keeps a point that lies half-way between two pixels from flickering between them.
constexpr float kSnapBias = 0.01f;

/// The one-pixel textures that samplers read while a material gives them none.
struct StandIns {
  // One texture is made for each distinct colour and then kept, so properties with the same
  // default value share it.
  Texture& Of(const std::array<float, 4>& color) {
    Ref<Texture2D>& texture = byColor[color];
    if (!texture)
      texture = New<Texture2D>(Picture(1, 1, ToColor32({color[0], color[1], color[2], color[3]})));
    return *texture;
  }

  std::map<std::array<float, 4>, Ref<Texture2D>> byColor;
};

void BindTexture(Texture* given, const ShaderProperty& property, int location, int unit) {
  Texture& texture = given ? *given : Slot<StandIns>().Of(property.value);
  texture.OnDevice().Bind(unit, texture.filterMode(), texture.wrapMode());
  gl::Program::SetInt(location, unit);
}

void SetNumbers(const Material& material, const ShaderProperty& property, int location) {
  if (property.kind == PropertyKind::Int)
    return gl::Program::SetInt(location, material.GetInt(property.name));
  // The count follows from the order of the enum: Float itself gives 1, and the kind two places
  // after it gives 3.
  const int count = 1 + static_cast<int>(property.kind) - static_cast<int>(PropertyKind::Float);
  const Vector4 value =
      count == 1 ? Vector4(material.GetFloat(property.name)) : material.GetVector(property.name);
  gl::Program::SetFloats(location, count, &value.x);
}

}  // namespace

Vector2 ClipSpaceToPixel(Vector4 point, const Rect& viewport) {
  // A w of zero cannot be divided by, so such a point lands in the centre. In a viewport of 200 by
  // 100 at the origin, x 0.5 with w 1 lands at 100 + 0.5 * 200 / 2 = 150.
  const Vector2 fromCenter = point.w == 0 ? Vector2() : Vector2(point) / point.w;
  return viewport.center() + fromCenter * viewport.size() / 2.f;
}

gl::PixelRect ToPixels(const Rect& area) {
  const auto nearest = [](float place) { return static_cast<int>(std::lround(place)); };
  // The edges are rounded and the size is taken from them, so rectangles that share an edge still
  // share it in pixels. An x of 0.4 and a width of 1.2 give edges 0 and 2, so a width of 2, where
  // rounding the width alone would give 1.
  return {nearest(area.x), nearest(area.y), nearest(area.xMax()) - nearest(area.x),
          nearest(area.yMax()) - nearest(area.y)};
}

void Batcher::Begin(gl::Surface* surface, const Rect& viewport, const Matrix4& viewProjection) {
  m_surface = surface;
  m_viewport = viewport;
  m_viewProjection = viewProjection;
  m_defaultMaterial = Material::defaultMaterial().get();
  m_batch = {};
  m_pending.Clear();
  m_drawCalls = 0;
  m_frame = Time::frameCount();
}

void Batcher::Add(const DrawItem& item, const Rect& clip) {
  const Material* material = item.material ? item.material : m_defaultMaterial;
  const Batch batch{material, item.texture ? item.texture : material->mainTexture().get(), clip};
  // Flush draws with m_batch, so it has to run before the new batch is stored. The call is counted
  // here and not at the drawing, which keeps the count the same with and without a surface.
  if (batch != m_batch) {
    Flush();
    m_batch = batch;
    ++m_drawCalls;
  }
  // Without a surface a watched texture is still told where it would have been seen.
  if (m_surface || (batch.texture && batch.texture->isWatched())) Append(item);
}

int Batcher::End() {
  Flush();
  return m_drawCalls;
}

void Batcher::Append(const DrawItem& item) {
  const Vector3 right = item.transform[0];
  const Vector3 up = item.transform[1];
  const Vector3 forward = item.transform[2];
  Vector3 origin = item.transform[3];
  if (item.snapToPixels) origin += ToNearestPixel(origin);
  const bool tinted = item.tint != kWhite32;

  // Taken before the item's vertices are added, this shifts its indices to their place in the
  // shared buffer: with 4 vertices pending, index 2 becomes 6.
  const std::uint32_t first = m_pending.vertices.size();
  for (std::uint32_t index : item.geometry->indices) m_pending.indices.push_back(first + index);
  for (const Vertex& vertex : item.geometry->vertices) {
    const Vector3& local = vertex.position;
    // Transform and tint are applied here, so items that differ only in these can share a draw
    // call.
    m_pending.vertices.push_back({origin + right * local.x + up * local.y + forward * local.z, vertex.uv,
                                  tinted ? vertex.color * item.tint : vertex.color});
  }
}

Vector3 Batcher::ToNearestPixel(Vector3 point) const {
  const Vector4 projected = m_viewProjection * Vector4(point, 1);
  const Vector2 pixel = ClipSpaceToPixel(projected, m_viewport);
  // Turns a distance in pixels back into clip space, undoing the steps of ClipSpaceToPixel, the
  // division by w included. In a viewport 200 wide, pixel 10.3 rounds to 10, so the step is -0.3 *
  // 2 / 200 * w = -0.003 * w. With the bias, 10.499 and 10.501 both go to 11.
  const Vector2 step = (glm::round(pixel + kSnapBias) - pixel) * 2.f / m_viewport.size() * projected.w;
  // A difference between two clip points can go straight through the inverse because the mapping
  // is linear. Its zero z and w leave the depth as it was.
  return glm::inverse(m_viewProjection) * Vector4(step, 0, 0);
}

void Batcher::Flush() {
  if (m_pending.empty()) return;
  if (Texture* texture = m_batch.texture; texture && texture->isWatched()) {
    if (!PendingMeetsClip()) return m_pending.Clear();
    // Noted before the surface is checked, so that a pass without one still reports the texture.
    texture->NoteSeen(m_frame);
  }
  if (!m_surface) return m_pending.Clear();
  // Sampling, blending and tinting are most of a software rasteriser's work, so the default material does
  // without each where the picture comes out the same.
  const Material& material = *m_batch.material;
  const Ref<Shader> shader = material.shader();
  const bool isStock = &material == m_defaultMaterial && shader->name() == kDefaultShaderName;
  RenderState state = material.renderState();
  const Look look = isStock ? LookOfPending() : Look{};
  // At alpha 1 the factor OneMinusSrcAlpha is 0, so what lies behind adds nothing and need not be
  // read. Other destination factors would still let it through and are left alone.
  if (look.opaque && state.destination == BlendFactor::OneMinusSrcAlpha) {
    state.source = BlendFactor::One;
    state.destination = BlendFactor::Zero;
  }
  // The order matters: without a texture the plain shader is taken even when the look is untinted
  // as well.
  Shader* standIn = !isStock           ? nullptr
                    : !m_batch.texture ? &StandIn(m_plainShader, "Sprites/Plain")
                    : look.untinted    ? &StandIn(m_untintedShader, "Sprites/Untinted")
                                       : nullptr;
  if (UseMaterial(standIn ? *standIn : *shader)) {
    gl::Aim(*m_surface, ToPixels(m_viewport), ToPixels(m_batch.clip));
    gl::Draw(*m_surface, state, m_pending.vertices, m_pending.indices);
  }
  m_pending.Clear();
}

bool Batcher::PendingMeetsClip() const {
  Vector2 min(std::numeric_limits<float>::max());
  Vector2 max = -min;
  for (const Vertex& vertex : m_pending.vertices) {
    const Vector4 projected = m_viewProjection * Vector4(vertex.position, 1);
    // The test is negated so that a w that is not a number also counts as possibly visible.
    if (!(projected.w > 0)) return true;  // Behind the eye: the clipping of the device judges.
    const Vector2 pixel = ClipSpaceToPixel(projected, m_viewport);
    min = glm::min(min, pixel);
    max = glm::max(max, pixel);
  }
  const Rect& clip = m_batch.clip;
  // Boxes that merely share an edge do not meet: a right edge at 100 fails against a clip that
  // starts at 100.
  return min.x < clip.xMax() && max.x > clip.x && min.y < clip.yMax() && max.y > clip.y;
}

Shader& Batcher::StandIn(Ref<Shader>& kept, std::string_view name) {
  if (!kept) kept = Shader::Find(name);
  return *kept;
}

Batcher::Look Batcher::LookOfPending() const {
  if (m_batch.texture) m_batch.texture->OnDevice();  // Only the upload finds out.
  const bool white = m_batch.material->color() == kWhite;
  Look look{.opaque = (!m_batch.texture || m_batch.texture->isOpaque()) && m_batch.material->color().a >= 1,
            .untinted = white};
  for (const Vertex& vertex : m_pending.vertices) {
    // Append has already multiplied the item's tint into these colours, so a tinted or faded item
    // shows up here too.
    look.opaque &= vertex.color.a == kWhite32.a;
    look.untinted &= vertex.color == kWhite32;
    if (!look.opaque && !look.untinted) break;
  }
  return look;
}

bool Batcher::UseMaterial(Shader& shader) const {
  const Material& material = *m_batch.material;
  const Shader::Variant* variant = shader.Compiled(material.shaderKeywords());
  if (!variant) return false;

  variant->program->Use(m_viewProjection);
  int unit = 0;
  for (std::size_t i = 0; i < variant->locations.size(); ++i) {
    const ShaderProperty& property = shader.properties()[i];
    const int location = variant->locations[i];
    // Skipped properties take no texture unit, so the units in use stay consecutive from 0.
    if (location < 0 || property.kind == PropertyKind::State) continue;
    if (property.kind == PropertyKind::Texture) {
      // The first property takes the batch's texture, which Add has chosen between the item's own
      // and the material's main texture.
      BindTexture(i == 0 ? m_batch.texture : material.GetTexture(property.name).get(), property, location,
                  unit++);
    } else {
      SetNumbers(material, property, location);
    }
  }
  return true;
}

}  // namespace engine
