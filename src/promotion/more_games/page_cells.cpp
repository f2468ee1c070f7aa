/*
 * Fills the cells from a display model: each Setup ties the button to the model's address and puts
 * in its pictures or texts. A banner is also cropped through its UV rectangle, so that it fills
 * the cell undistorted.
 */
#include "promotion/more_games/page_cells.h"

#include <algorithm>

#include "shell/bridge/phone_requests.h"

namespace playpen {
namespace {

// The address is copied into the action, which runs at a later tap and so does not need the model
// any more.
Action Opener(const std::string& url) {
  return [url] { QVUtils::OpenURL(url, false); };
}

/// The largest part from the middle of a picture that has the shape of `frame`.
Rect CropFor(Vector2 picture, Vector2 frame) {
  // A 200x100 picture in a 100x100 frame gives scales (0.5, 1) and shows (0.5, 1) of it, from
  // (0.25, 0) to (0.75, 1). A frame without size gives scale 0 and the whole picture.
  const Vector2 scales = frame / picture;
  const float scale = std::max(scales.x, scales.y);
  const Vector2 shown = scale > 0 ? scales / scale : Vector2(1);
  return Rect::FromCorners((1.f - shown) / 2.f, (1.f + shown) / 2.f);
}

}  // namespace

void BannerItemScript::Setup(const DisplayModel& dm) {
  // Assigned, not added, so a cell that is set up again opens only its newest app.
  GetComponent<engine::Button>()->onClick = Opener(dm.launchUrl);
  const auto image = GetComponent<engine::RawImage>();
  image->SetTexture(dm.banner);
  if (dm.banner) image->SetUvRect(CropFor(dm.banner->size(), image->rectTransform()->rect().size()));
}

void TableItemScript::Setup(const DisplayModel& dm) {
  installButton->onClick = Opener(dm.launchUrl);
  icon->SetTexture(dm.icon);
  appName->SetText(dm.appName);
  desc->SetText(dm.desc);
  buttonText->SetText(dm.buttonText);
}

void TableItemScript::Describe(ClassBuilder<TableItemScript>& type) {
  type.Field("icon", &TableItemScript::icon, kSaved)
      .Field("appName", &TableItemScript::appName, kSaved)
      .Field("desc", &TableItemScript::desc, kSaved)
      .Field("buttonText", &TableItemScript::buttonText, kSaved)
      .Field("installButton", &TableItemScript::installButton, kSaved);
}

}  // namespace playpen
