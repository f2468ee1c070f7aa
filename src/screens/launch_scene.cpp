/*
 * Lays out the launch screen for the player's language, animates its caption and moves a progress
 * bar with a figure running along it. `ChooseLayout` copies one language's widgets into shared
 * members, which the caption routine, the progress tween and the clean-up then use. `Start` and
 * `ProgressTo` both call it before anything else, so either may come first.
 */
#include "screens/launch_scene.h"

#include "engine/core/text.h"
#include "foundation/constants.h"
#include "foundation/i18n.h"

namespace playpen {
namespace {

constexpr float kProgressSeconds = 0.3f;
constexpr int kCaptionDots = 3;

}  // namespace

void LaunchSceneScript::Start() {
  ChooseLayout();
  const auto settings = Settings();
  controls::SetShown(HealthText, settings->showHealthNotice);
  const bool showsRegistration = settings->showKestoGameCode && I18N::isChinese();
  CopyRightText->SetText(showsRegistration ? settings->GetCopyRightString() : "");
  LoadingText->SetFont(I18N::Font(true));
  StartRoutine(AnimateCaption());
}

// A script may report progress before the first frame, so whoever comes first chooses.
void LaunchSceneScript::ChooseLayout() {
  // A set `ProgressBar` marks the choice as made, so a second call can't measure `sourcePos` after
  // the figure has moved.
  if (ProgressBar) return;
  const bool chinese = I18N::isChinese();
  ProgressBar = chinese ? ProgressBar_CN : ProgressBar_EN;
  Loading = chinese ? Loading_CN : Loading_EN;
  LoadingText = chinese ? LoadingText_CN : LoadingText_EN;
  controls::SetShown(Panel_CN, chinese);
  controls::SetShown(Panel_EN, !chinese);
  if (Loading) sourcePos = Loading->rectTransform()->anchoredPosition();
  progressBarWidth = ProgressBar->rectTransform()->rect().width;
}

Routine LaunchSceneScript::AnimateCaption() {
  const std::u32string loadingStr = text::DecodeUtf8(I18N::Get("LOADING"));
  // For a caption "Loading..." this is 10 - 3 = 7, so the text cycles through 7, 8, 9 and 10
  // characters. It is decoded first so that the cut counts code points, not bytes. A caption
  // shorter than three characters gives 0.
  const int withoutDots = std::max(0, static_cast<int>(loadingStr.size()) - kCaptionDots);
  for (int dots = 0;; dots = (dots + 1) % (kCaptionDots + 1)) {
    LoadingText->SetText(text::EncodeUtf8(loadingStr.substr(0, withoutDots + dots)));
    co_await G::HalfSeconds;
  }
}

void LaunchSceneScript::ProgressTo(float p) {
  ChooseLayout();
  // Ends the earlier tween first, so that two don't drive the bar at once.
  tween::Kill(ProgressBar);
  tween::Property(ProgressBar, "value", p, kProgressSeconds)->OnUpdate({this, &LaunchSceneScript::FollowBar});
}

void LaunchSceneScript::FollowBar() {
  if (!Loading) return;
  // Computed from the fixed start position, so steps don't add up: a value of 0.25 on a bar 400
  // wide puts the figure 100 to the right of `sourcePos`.
  Loading->rectTransform()->SetAnchoredPosition(sourcePos +
                                                Vector2(ProgressBar->value() * progressBarWidth, 0));
}

void LaunchSceneScript::OnDestroy() {
  if (ProgressBar) tween::Kill(ProgressBar);
}

void LaunchSceneScript::Describe(ClassBuilder<LaunchSceneScript>& type) {
  using Self = LaunchSceneScript;
  type.Field("Panel_EN", &Self::Panel_EN)
      .Field("Panel_CN", &Self::Panel_CN)
      .Field("ProgressBar_EN", &Self::ProgressBar_EN)
      .Field("ProgressBar_CN", &Self::ProgressBar_CN)
      .Field("Loading_EN", &Self::Loading_EN)
      .Field("Loading_CN", &Self::Loading_CN)
      .Field("LoadingText_EN", &Self::LoadingText_EN)
      .Field("LoadingText_CN", &Self::LoadingText_CN)
      .Field("HealthText", &Self::HealthText)
      .Field("CopyRightText", &Self::CopyRightText)
      .Method("ProgressTo", &Self::ProgressTo);
}

}  // namespace playpen
