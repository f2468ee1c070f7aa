/*
 * Registers the names of the error codes with the engine, and turns a code back into its name.
 * ToString registers first and then searches the engine's list, so the names are spelled out only
 * in RegisterErrorCodes.
 */
#include "content/packs/error_code.h"

#include "engine/core/class.h"

namespace playpen {

// A value added to the enum has to be added here too; otherwise ToString answers its number, such
// as "1006".
void RegisterErrorCodes() {
  using enum emErrorCode;
  engine::RegisterEnum<emErrorCode>({{"None", None},
                                     {"ParameterError", ParameterError},
                                     {"TimeOut", TimeOut},
                                     {"PreprocessError", PreprocessError},
                                     {"LoadMainManifestFailed", LoadMainManifestFailed},
                                     {"LoadResourcesManiFestFailed", LoadResourcesManiFestFailed},
                                     {"LoadResourcesPackagesFailed", LoadResourcesPackagesFailed},
                                     {"LoadNewMainManifestFailed", LoadNewMainManifestFailed},
                                     {"LoadNewResourcesManiFestFailed", LoadNewResourcesManiFestFailed},
                                     {"NotFindAssetBundle", NotFindAssetBundle},
                                     {"InvalidURL", InvalidURL},
                                     {"ServerNoResponse", ServerNoResponse},
                                     {"DownloadFailed", DownloadFailed},
                                     {"DownloadMainConfigFileFailed", DownloadMainConfigFileFailed},
                                     {"DownloadAssetBundleFailed", DownloadAssetBundleFailed},
                                     {"InvalidPackageName", InvalidPackageName}});
}

std::string ToString(emErrorCode code) {
  // Done on each call, so a name is found even if nothing has registered the codes before.
  // Registering them repeatedly therefore has to stay possible.
  RegisterErrorCodes();
  for (const auto& [name, value] : engine::ClassOf<emErrorCode>().enumerators()) {
    if (value == static_cast<int>(code)) return name;
  }
  return std::to_string(static_cast<int>(code));
}

}  // namespace playpen
