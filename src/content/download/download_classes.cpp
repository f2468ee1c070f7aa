/*
 * Makes the downloader, its manager and the downloader's states known to the class registry.
 */
#include "content/download/download_classes.h"

#include "content/download/game_downloader_manager.h"

namespace playpen {

void RegisterDownloadClasses() {
  using State = GameDownloader::emState;
  Register<GameDownloader, GameDownloaderManager>();
  // The list is written by hand, so a state added to `emState` needs its own entry here.
  // `DownloadManifeset` is spelled the same way in the enum and in the text.
  RegisterEnum<State>({{"None", State::None},
                       {"VerifyURL", State::VerifyURL},
                       {"DownloadManifeset", State::DownloadManifeset},
                       {"DownloadAssetBundle", State::DownloadAssetBundle},
                       {"CopyCacheFile", State::CopyCacheFile},
                       {"Dispose", State::Dispose},
                       {"Completed", State::Completed},
                       {"Failed", State::Failed},
                       {"Cancel", State::Cancel},
                       {"Abort", State::Abort},
                       {"Max", State::Max}});
}

}  // namespace playpen
