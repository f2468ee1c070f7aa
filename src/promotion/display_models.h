#pragma once

#include "engine/render/texture.h"
#include "foundation/vocabulary.h"

// What the promotion client hands to widgets, screens and scripts.

namespace playpen {

/// One promoted app, as an icon or an entry of a list.
struct DisplayModel : Record {
  std::string desc;
  Ref<engine::Texture2D> icon;  ///< Nothing while the picture at `iconUrl` is not cached.
  std::string iconUrl;
  Ref<engine::Texture2D> banner;
  Ref<engine::Texture2D> interstitial;
  std::string textureId;  ///< The last part of the picture's URL.
  std::string launchUrl;
  std::string link;
  std::string appName;
  std::string packageName;
  std::string buttonText;
  bool isNew = false;
  std::string markType;  ///< Names the corner mark, such as "ad".
  int roundAngle = 0;    ///< The radius of the icon's corners.

  static void Describe(ClassBuilder<DisplayModel>& type);
};

/// One interstitial. The texts of the other kind, picture or video, are empty.
struct DisplayInterstitialModel : Record {
  std::string videoUrl;
  float duration = 0;        ///< Stays 0: only the player finds it out.
  float videoSkipDelay = 0;  ///< Seconds before the skip button may show.
  std::string gameIconUrl;
  std::string gameName;
  std::string gameDesc;
  bool isShowSkip = false;
  std::string bgUrl;    ///< The end card's picture.
  std::string appLink;  ///< Opened on a tap.
  std::string packageName;
  std::string pictureId;  ///< The picture's URL.
  std::string pictureName;
  std::string videoName;
  std::string videoId;

  static void Describe(ClassBuilder<DisplayInterstitialModel>& type);
};

}  // namespace playpen
