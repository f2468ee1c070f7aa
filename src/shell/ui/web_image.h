#pragma once

#include "foundation/server_pictures.h"
#include "shell/ui/extend_image.h"
#include "shell/ui/round_corner_raw_image.h"

namespace playpen {

/// A rounded picture from the web. It keeps its texture until one for the present `url` has come.
class WebImage : public Extended<RoundCornerRawImage> {
 public:
  /// A new one is fetched from the next fixed step on.
  std::string url;
  /// How large it is shown, which bounds the pixels that it keeps of a picture that it downloads.
  ServerPictures::Shown shown = ServerPictures::Shown::OnScreen;
  /// Asked first; a texture that it answers saves the download.
  engine::Delegate<engine::Ref<engine::Texture2D>(std::string url)> fetchImageAction;
  /// Told of each downloaded picture. The texture is in use, so `dispose` is always false.
  engine::Delegate<void(engine::Ref<engine::Texture2D> texture, std::string url, bool dispose)>
      cacheImageAction;

  static void Describe(engine::ClassBuilder<WebImage>& type);

 private:
  void FixedUpdate() override;
  void OnEnable() override;
  engine::Routine Fetch(std::string address);
  engine::Routine DownloadOnce(std::string address);

  std::string mCachUrl;  ///< The address that was taken up last.
  bool mIsSucceed = false;
  engine::Routine m_fetch;
};

}  // namespace playpen
