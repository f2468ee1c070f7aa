/*
 * Carries out the small steps on components that the screens share. The helpers keep no state of
 * their own: the effect stays in the component, its listener or its tweens. Pictures go through
 * ShowPicture first and FitPicture after it, because the fitted size is measured from the texture
 * that is set.
 */
#include "screens/controls.h"

#include "engine/asset/resources.h"
#include "engine/device/screen.h"
#include "foundation/extensions_graphics.h"
#include "foundation/i18n.h"
#include "shell/ui/event_trigger_listener.h"

namespace playpen::controls {

bool IsScreenLandscape() {
  // A square screen counts as portrait, since the comparison is strict.
  return engine::Screen::height() < engine::Screen::width();
}

Ref<Component> InstantiateScreen(const std::string& templateName, const engine::Class& script,
                                 const Ref<Transform>& parent) {
  const auto root = engine::Resources::Load<GameObject>(templateName);
  // Only the root itself is searched. A missing template also ends as null, so one check covers
  // both failures.
  const Ref<Component> original = root ? root->FindComponent(script, engine::Search::Self) : nullptr;
  if (!original) {
    throw engine::Error(
        fmt::format("There is no built-in template \"{}\" with a {}", templateName, script.name()));
  }
  return Instantiate(original, parent);
}

void SetShown(const Ref<Component>& part, bool shown) {
  part->gameObject()->SetActive(shown);
}

void SetScale(const Ref<Component>& part, float scale) {
  part->transform()->SetLocalScale(Vector3(scale));
}

void SetClick(const Ref<Component>& part, const Action& onClick) {
  EventTriggerListener::Get(part->gameObject())->OnOrrinClick = onClick;
}

void SetPressClick(const Ref<Component>& part, const Action& onClick) {
  // The lambda holds its own copy of `onClick`, as the reference would not outlast this call.
  Extensions::OnUpClick(part->gameObject(),
                        [onClick](const Ref<GameObject>&, const engine::PointerEventData&) { onClick(); });
}

void KillTweens(const Ref<Component>& part) {
  // Fades are started on the component and scalings on its transform, so both have to be killed.
  tween::Kill(part);
  tween::Kill(part->transform());
}

void SetAlpha(const Ref<Graphic>& graphic, float alpha) {
  graphic->SetColor(graphic->color().WithAlpha(alpha));
}

void ShowWords(const Ref<Text>& label, std::string_view key) {
  label->SetText(I18N::Get(key));
  label->SetFont(I18N::Font(true));
}

void ShowPicture(const Ref<RawImage>& image, const Ref<Texture>& texture) {
  image->SetTexture(texture);
  image->SetCulled(!texture);
}

Vector2 FittedSize(const Ref<RawImage>& image, Vector2 box, float share) {
  // There is no picture to measure, and the present size makes FitPicture change nothing.
  if (!image->texture()) return image->rectTransform()->rect().size();
  return Extensions::BestFit(image->texture(), box.x, box.y, share, false).size();
}

void FitPicture(const Ref<RawImage>& image, Vector2 box, float share) {
  image->rectTransform()->SetSize(FittedSize(image, box, share));
}

Ref<Tween> Breathe(const Ref<Component>& part, float scale) {
  constexpr float kSecondsEachWay = 1;
  // One breath out and back takes two seconds. The tween never finishes by itself, so don't await
  // it; KillTweens on the same component ends it.
  return tween::Scale(part->transform(), scale, kSecondsEachWay)
      ->SetEase(Ease::InOutSine)
      ->SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
}

void PlayUnlessBusy(const Ref<engine::AudioSource>& source, const std::string& clipName) {
  // Checked before the clip is replaced, so a sound that is playing keeps its clip.
  if (!source || source->isPlaying()) return;
  source->SetClip(engine::Resources::Load<engine::AudioClip>(clipName));
  if (source->clip()) source->Play();
}

}  // namespace playpen::controls
