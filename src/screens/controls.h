#pragma once

#include "engine/audio/audio_source.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/tween/tweens.h"
#include "foundation/vocabulary.h"

namespace playpen {

using engine::Canvas;
using engine::Ease;
using engine::Graphic;
using engine::Image;
using engine::RawImage;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::Texture;
using engine::Tween;
namespace tween = engine::tween;

/// The small steps that all screens are made of.
namespace controls {

bool IsScreenLandscape();

/// A copy of a built-in template. Throws when there is none of that name, or its root lacks the component.
Ref<Component> InstantiateScreen(const std::string& templateName, const engine::Class& script,
                                 const Ref<Transform>& parent);

template <class Script>
Ref<Script> InstantiateScreen(const std::string& templateName, const Ref<Transform>& parent = nullptr) {
  return InstantiateScreen(templateName, engine::ClassOf<Script>(), parent).template As<Script>();
}

// These act on the component's object.
void SetShown(const Ref<Component>& part, bool shown);
void SetScale(const Ref<Component>& part, float scale);
/// Makes `onClick` the only listener of a plain click. Nothing leaves none.
void SetClick(const Ref<Component>& part, const Action& onClick);
/// The same for a button that shrinks under the finger, and reacts when it has sprung back.
void SetPressClick(const Ref<Component>& part, const Action& onClick);
/// Kills the tweens of the component and of its transform.
void KillTweens(const Ref<Component>& part);

void SetAlpha(const Ref<Graphic>& graphic, float alpha);
/// Shows the words of that key in the bold font.
void ShowWords(const Ref<Text>& label, std::string_view key);
/// Without a texture the image shows nothing, where it would otherwise be a white rectangle.
void ShowPicture(const Ref<RawImage>& image, const Ref<Texture>& texture);
/// The largest size of the image's picture that fits into `box`; its present size when it has no picture.
Vector2 FittedSize(const Ref<RawImage>& image, Vector2 box, float share = 1);
void FitPicture(const Ref<RawImage>& image, Vector2 box, float share = 1);

/// Scales the object to `scale` and back, gently and for ever.
Ref<Tween> Breathe(const Ref<Component>& part, float scale);

/// Plays a built-in clip, unless the source is missing or busy: sounds are dropped, never queued.
void PlayUnlessBusy(const Ref<engine::AudioSource>& source, const std::string& clipName);

}  // namespace controls
}  // namespace playpen
