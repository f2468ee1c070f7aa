#include "content/classes.h"

#include "content/catalogue/local_game_state_info.h"
#include "content/catalogue/summary_model.h"
#include "content/download/download_classes.h"
#include "content/loading/resources_manager.h"
#include "content/loading/scene_resources_manager.h"
#include "content/packs/bundle_managers.h"

namespace playpen {

void RegisterContentClasses() {
  RegisterErrorCodes();
  Register<AssetBundleManager, AssetBundleSubGameManager>();

  RegisterLoadPatterns();
  RegisterStatic("ResourcesManager", ResourcesManager::Describe);
  RegisterStatic("SceneResourcesManager", SceneResourcesManager::Describe);

  RegisterSummaryRecords();
  Register<SummaryModel>();
  RegisterLocalCatalogue();

  RegisterDownloadClasses();
}

}  // namespace playpen
