/*
 * Lists the fields of the two display records by name, so that code which knows a field's name
 * alone can reach the member behind it. The names are literals and must be changed by hand along
 * with their users.
 */
#include "promotion/display_models.h"

namespace playpen {

// Mixes texts and flags with three texture references, which may be null; `iconUrl` is a field of
// its own beside `icon`.
void DisplayModel::Describe(ClassBuilder<DisplayModel>& type) {
  type.Field("desc", &DisplayModel::desc)
      .Field("icon", &DisplayModel::icon)
      .Field("iconUrl", &DisplayModel::iconUrl)
      .Field("banner", &DisplayModel::banner)
      .Field("interstitial", &DisplayModel::interstitial)
      .Field("textureId", &DisplayModel::textureId)
      .Field("launchUrl", &DisplayModel::launchUrl)
      .Field("link", &DisplayModel::link)
      .Field("appName", &DisplayModel::appName)
      .Field("packageName", &DisplayModel::packageName)
      .Field("buttonText", &DisplayModel::buttonText)
      .Field("isNew", &DisplayModel::isNew)
      .Field("markType", &DisplayModel::markType)
      .Field("roundAngle", &DisplayModel::roundAngle);
}

// Some names differ from those in `InterstitialDataModel`: "videoSkipDelay" here is not
// "videoJumpDelay" there, so the two lists cannot stand in for one another.
void DisplayInterstitialModel::Describe(ClassBuilder<DisplayInterstitialModel>& type) {
  type.Field("videoUrl", &DisplayInterstitialModel::videoUrl)
      .Field("duration", &DisplayInterstitialModel::duration)
      .Field("videoSkipDelay", &DisplayInterstitialModel::videoSkipDelay)
      .Field("gameIconUrl", &DisplayInterstitialModel::gameIconUrl)
      .Field("gameName", &DisplayInterstitialModel::gameName)
      .Field("gameDesc", &DisplayInterstitialModel::gameDesc)
      .Field("isShowSkip", &DisplayInterstitialModel::isShowSkip)
      .Field("bgUrl", &DisplayInterstitialModel::bgUrl)
      .Field("appLink", &DisplayInterstitialModel::appLink)
      .Field("packageName", &DisplayInterstitialModel::packageName)
      .Field("pictureId", &DisplayInterstitialModel::pictureId)
      .Field("pictureName", &DisplayInterstitialModel::pictureName)
      .Field("videoName", &DisplayInterstitialModel::videoName)
      .Field("videoId", &DisplayInterstitialModel::videoId);
}

}  // namespace playpen
