/*
 * Runs the life of a popup as two routines, one that pops the body open and one that shrinks it
 * away and destroys the object. OpenFrom remembers the origin and starts the first; Close stops it
 * and starts the second towards the same origin. The mask is up through both, and m_closing, once
 * set, stays set. Two helpers find a canvas for a popup and work out its scale there.
 */
#include "screens/base_panel.h"

#include "toolkit/scene/game_shared.h"

namespace playpen {
namespace {

constexpr float kOpenSeconds = 0.5f;
constexpr float kCloseSeconds = 0.2f;
constexpr float kWobbleSeconds = 0.3f;
constexpr engine::ShakeShape kWobble{.strength = 1.1f, .vibrato = 2, .randomness = 0};

}  // namespace

Routine BasePanel::PanelStart() {
  if (closeBtn) {
    const auto onClick = [this] {
      PlaySound("close");
      CloseWith(closeBtn);
    };
    controls::SetClick(closeBtn, {this, onClick});
  }
  co_await NextFrame();
}

Routine BasePanel::DoBtnActions() {
  co_await NextFrame();
}

void BasePanel::OpenFrom(const Ref<Transform>& origin) {
  if (m_closing) return;
  mOrigin = origin;
  // Asking again restarts the opening, so that two routines never drive the same body.
  m_opening.Stop();
  m_opening = StartRoutine(Open(origin));
}

// The origin is taken by value because the routine goes on after its caller has returned.
Routine BasePanel::Open(Ref<Transform> target) {
  ChangeMask(true, false);
  controls::SetScale(container, 0);
  if (target) {
    mRectTransform()->SetPosition(target->position());
    // An origin outside the canvas's plane must not take the panel with it.
    mRectTransform()->SetLocalPosition(Vector3(Vector2(transform()->localPosition()), 0));
    tween::Property(mRectTransform(), "anchoredPosition", kRaisedPanelPosition, kOpenSeconds);
  }
  OnOpened();
  PlaySound("popup");
  const auto pop = tween::Scale(container, 1.f, kOpenSeconds)->SetEase(Ease::OutBack);
  co_await pop;
  const Routine buttons = DoBtnActions();
  co_await buttons;
  OnOpenReady();
  ChangeMask(false, false);
}

void BasePanel::Close() {
  if (std::exchange(m_closing, true)) return;
  // Otherwise the opening could still reach OnOpenReady while the panel shrinks.
  m_opening.Stop();
  StartRoutine(Close(mOrigin));
}

Routine BasePanel::Close(Ref<Transform> target) {
  PlaySound("popup");
  ChangeMask(true, false);
  // Ends a pop still in progress, which would pull the scale back up against the shrinking.
  tween::Kill(container);
  if (target) tween::Move(container, target->position(), kCloseSeconds);
  const auto shrink = tween::Scale(container, 0.f, kCloseSeconds);
  co_await shrink;
  // A handler that fails must not leave the mask over the screen.
  engine::Guarded(*this, "OnClosed", [this] { OnClosed(); });
  Destroy(gameObject());
}

void BasePanel::CloseWith(const Ref<Graphic>& control) {
  controls::KillTweens(control);
  tween::ShakeScale(control->transform(), kWobble, kWobbleSeconds);
  Close();
}

void BasePanel::ChangeMask(bool isOpen, bool isShowLoading) {
  // Once closing has begun, a request to lower the mask is overruled.
  controls::SetShown(maskLayer, isOpen || m_closing);
  if (maskLoadingLayer) controls::SetShown(maskLoadingLayer, isShowLoading);
}

void BasePanel::PlaySound(const std::string& clipName) {
  controls::PlayUnlessBusy(mAudioSource(), clipName);
}

// "Close" goes through a lambda because the name is overloaded with the private routine.
void BasePanel::Describe(ClassBuilder<BasePanel>& type) {
  type.Field("container", &BasePanel::container)
      .Field("maskLayer", &BasePanel::maskLayer)
      .Field("maskLoadingLayer", &BasePanel::maskLoadingLayer)
      .Field("closeBtn", &BasePanel::closeBtn)
      .Event("OnOpened", &BasePanel::OnOpened)
      .Event("OnClosed", &BasePanel::OnClosed)
      .Method("Close", [](BasePanel& panel) { panel.Close(); });
}

Ref<Canvas> CanvasForPanel(const Ref<Canvas>& renderCanvas) {
  const Ref<Canvas> canvas = renderCanvas ? renderCanvas : engine::FindObjectOfType<Canvas>();
  if (!canvas) throw engine::Error("There is no canvas to show a panel on");
  return canvas;
}

// The smaller ratio wins, so the whole design fits. A 768 x 1363 design on a 2726 x 1536 screen
// gives min(3.55, 1.13) = 1.13 pixels per unit; with a root scale factor of 2 the result is about
// 0.56.
float PanelScale(const Ref<Canvas>& canvas, bool isLandscapeDesign) {
  using namespace GameShared;
  const Vector2 design = isLandscapeDesign ? Vector2(s_standardScreenWidth, s_standardScreenHeight)
                                           : Vector2(s_standardScreenHeight, s_standardScreenWidth);
  const Ref<Canvas> root = canvas->rootCanvas();
  const Vector2 pixels = root->ScreenSize();
  const float designPixelsPerUnit = std::min(pixels.x / design.x, pixels.y / design.y);
  const float scale = designPixelsPerUnit / root->scaleFactor();
  // A zero screen size or scale factor yields 0, infinity or NaN, none of which is normal, and the
  // panel keeps scale 1.
  return std::isnormal(scale) ? scale : 1;
}

}  // namespace playpen
