/*
 * Holds small helpers for the interstitial screens: a tap handler, a crop that fills its
 * rectangle, and the advertisement mark.
 */
#include "promotion/interstitial/interstitial_parts.h"

#include "engine/asset/resources.h"
#include "engine/canvas/image.h"
#include "engine/render/texture.h"
#include "foundation/i18n.h"
#include "shell/ui/event_trigger_listener.h"

namespace playpen {

void OnTap(const Ref<Component>& part, PressEffect effect, const Action& onTap) {
  Extensions::OnUpClick(
      part->gameObject(), [onTap](const auto&, const auto&) { onTap(); }, effect == PressEffect::Shrink);
}

// Runs again each frame, so a texture that arrives late or a resized rectangle is picked up.
void CropToFill::LateUpdate() {
  const auto image = GetComponent<engine::RawImage>();
  const Vector2 room = image->rectTransform()->rect().size();
  if (!image->texture() || room.x <= 0 || room.y <= 0) return;
  const Vector2 scale = room / image->texture()->size();
  // A 200x100 rectangle with a 100x100 texture gives scale (2, 1) and half sizes (0.5, 0.25): full
  // width, and the height from 0.25 to 0.75.
  const Vector2 halfShown = scale / std::max(scale.x, scale.y) / 2.f;
  image->SetUvRect(Rect::FromCorners(0.5f - halfShown, 0.5f + halfShown));
}

void AdMark::Start() {
  GetComponent<engine::RawImage>()->SetTexture(
      engine::Resources::Load<engine::Texture2D>(I18N::isChinese() ? "adcn" : "ad"));
}

}  // namespace playpen
