#include "foundation/settings.h"

#include "engine/core/class.h"

namespace playpen {

engine::Ref<SettingAsset> Settings() {
  return SettingReader::ScriptableObject();
}

std::string SettingAsset::GetBaseUrl() const {
  return fmt::format("{}/{}/{}/", BaseUrl, RootFolder, BuildTime);
}

std::string SettingAsset::GetCopyRightString() const {
  return fmt::format("{0} {1} {2}\n{3} {4} {5}", code6, code3, code2, code1, code4, code5);
}

void keyValuePair::Describe(engine::ClassBuilder<keyValuePair>& type) {
  type.Field("key", &keyValuePair::key).Field("value", &keyValuePair::value);
}

void SettingAsset::Describe(engine::ClassBuilder<SettingAsset>& type) {
  // Assets are read from their files; scripts see none of this.
  using engine::kSaved;
  type.Field("Language", &SettingAsset::Language, kSaved)
      .Field("isSingleGameApp", &SettingAsset::isSingleGameApp, kSaved)
      .Field("isLoadFromAssetBundle", &SettingAsset::isLoadFromAssetBundle, kSaved)
      .Field("GameName", &SettingAsset::GameName, kSaved)
      .Field("MainAppName", &SettingAsset::MainAppName, kSaved)
      .Field("isUseProductionServerInDebug", &SettingAsset::isUseProductionServerInDebug, kSaved)
      .Field("nativeInstallGame", &SettingAsset::nativeInstallGame, kSaved)
      .Field("IsNeedHotFix", &SettingAsset::IsNeedHotFix, kSaved)
      .Field("IsRealtimeHotFix", &SettingAsset::IsRealtimeHotFix, kSaved)
      .Field("IsStaging", &SettingAsset::IsStaging, kSaved)
      .Field("IsEducationalApp", &SettingAsset::IsEducationalApp, kSaved)
      .Field("IsUsingServer", &SettingAsset::IsUsingServer, kSaved)
      .Field("IsClearCache", &SettingAsset::IsClearCache, kSaved)
      .Field("PromoteGames", &SettingAsset::PromoteGames, kSaved)
      .Field("IsLogEnabled", &SettingAsset::IsLogEnabled, kSaved)
      .Field("CommandPostions", &SettingAsset::CommandPostions, kSaved)
      .Field("IsParentControlEnable", &SettingAsset::IsParentControlEnable, kSaved)
      .Field("showHealthNotice", &SettingAsset::showHealthNotice, kSaved)
      .Field("showKestoGameCode", &SettingAsset::showKestoGameCode, kSaved)
      .Field("code1", &SettingAsset::code1, kSaved)
      .Field("code2", &SettingAsset::code2, kSaved)
      .Field("code3", &SettingAsset::code3, kSaved)
      .Field("code4", &SettingAsset::code4, kSaved)
      .Field("code5", &SettingAsset::code5, kSaved)
      .Field("code6", &SettingAsset::code6, kSaved)
      .Field("BaseUrl", &SettingAsset::BaseUrl, kSaved)
      .Field("RootFolder", &SettingAsset::RootFolder, kSaved)
      .Field("BuildTime", &SettingAsset::BuildTime, kSaved)
      .Field("DeployTarget", &SettingAsset::DeployTarget, kSaved)
      .Field("IsKeepDataOrrinWebFile", &SettingAsset::IsKeepDataOrrinWebFile, kSaved)
      .Field("IsKeepCodeOrrinWebFile", &SettingAsset::IsKeepCodeOrrinWebFile, kSaved)
      .Field("AdIds", &SettingAsset::AdIds, kSaved);
}

void SettingReader::Describe(engine::ClassBuilder<SettingReader>& type) {
  type.Constructor<>();
}

}  // namespace playpen
