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
  type.Field("Language", &SettingAsset::Language)
      .Field("isSingleGameApp", &SettingAsset::isSingleGameApp)
      .Field("isLoadFromAssetBundle", &SettingAsset::isLoadFromAssetBundle)
      .Field("GameName", &SettingAsset::GameName)
      .Field("MainAppName", &SettingAsset::MainAppName)
      .Field("isUseProductionServerInDebug", &SettingAsset::isUseProductionServerInDebug)
      .Field("nativeInstallGame", &SettingAsset::nativeInstallGame)
      .Field("IsNeedHotFix", &SettingAsset::IsNeedHotFix)
      .Field("IsRealtimeHotFix", &SettingAsset::IsRealtimeHotFix)
      .Field("IsStaging", &SettingAsset::IsStaging)
      .Field("IsEducationalApp", &SettingAsset::IsEducationalApp)
      .Field("IsUsingServer", &SettingAsset::IsUsingServer)
      .Field("IsClearCache", &SettingAsset::IsClearCache)
      .Field("PromoteGames", &SettingAsset::PromoteGames)
      .Field("IsLogEnabled", &SettingAsset::IsLogEnabled)
      .Field("CommandPostions", &SettingAsset::CommandPostions)
      .Field("IsParentControlEnable", &SettingAsset::IsParentControlEnable)
      .Field("showHealthNotice", &SettingAsset::showHealthNotice)
      .Field("showKestoGameCode", &SettingAsset::showKestoGameCode)
      .Field("code1", &SettingAsset::code1)
      .Field("code2", &SettingAsset::code2)
      .Field("code3", &SettingAsset::code3)
      .Field("code4", &SettingAsset::code4)
      .Field("code5", &SettingAsset::code5)
      .Field("code6", &SettingAsset::code6)
      .Field("BaseUrl", &SettingAsset::BaseUrl)
      .Field("RootFolder", &SettingAsset::RootFolder)
      .Field("BuildTime", &SettingAsset::BuildTime)
      .Field("DeployTarget", &SettingAsset::DeployTarget)
      .Field("IsKeepDataOrrinWebFile", &SettingAsset::IsKeepDataOrrinWebFile)
      .Field("IsKeepCodeOrrinWebFile", &SettingAsset::IsKeepCodeOrrinWebFile)
      .Field("AdIds", &SettingAsset::AdIds)
      .Method("GetBaseUrl", &SettingAsset::GetBaseUrl)
      .Method("GetCopyRightString", &SettingAsset::GetCopyRightString);
}

void SettingReader::Describe(engine::ClassBuilder<SettingReader>& type) {
  type.Constructor<>().StaticProperty("ScriptableObject", &Settings);
}

}  // namespace playpen
