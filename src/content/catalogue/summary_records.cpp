#include "content/catalogue/summary_records.h"

namespace playpen {

void IconInfo::Describe(ClassBuilder<IconInfo>& type) {
  type.Constructor<>().Field("filename", &IconInfo::filename).Field("version", &IconInfo::version);
}

void AdPicInfo::Describe(ClassBuilder<AdPicInfo>& type) {
  type.Constructor<>()
      .Field("type", &AdPicInfo::type)
      .Field("filename", &AdPicInfo::filename)
      .Field("version", &AdPicInfo::version)
      .Field("subtype", &AdPicInfo::subtype);
}

void BannerInfo::Describe(ClassBuilder<BannerInfo>& type) {
  type.Constructor<>()
      .Field("app", &BannerInfo::app)
      .Field("url_prefix", &BannerInfo::url_prefix)
      .Field("filename", &BannerInfo::filename)
      .Field("version", &BannerInfo::version);
}

void PackResInfo::Describe(ClassBuilder<PackResInfo>& type) {
  type.Field("version", &PackResInfo::version)
      .Field("md5_AssetBundle", &PackResInfo::md5_AssetBundle)
      .Field("md5_ResourcesManifest_cfg", &PackResInfo::md5_ResourcesManifest_cfg)
      .Field("url_prefix", &PackResInfo::url_prefix)
      .Field("ab_urlprefix", &PackResInfo::ab_urlprefix);
}

void MainAppResInfo::Describe(ClassBuilder<MainAppResInfo>& type) {
  type.Constructor<>().Field("minVersion", &MainAppResInfo::minVersion);
}

void AppResInfo::Describe(ClassBuilder<AppResInfo>& type) {
  type.Constructor<>()
      .Field("minMainVersion", &AppResInfo::minMainVersion)
      .Field("icon", &AppResInfo::icon)
      .Field("adPic", &AppResInfo::adPic)
      .Field("showName", &AppResInfo::showName);
}

void HotfixInfo::Describe(ClassBuilder<HotfixInfo>& type) {
  type.Constructor<>().Field("url", &HotfixInfo::url).Field("luaCmd", &HotfixInfo::luaCmd);
}

void ExtendResInfo::Describe(ClassBuilder<ExtendResInfo>& type) {
  type.Constructor<>()
      .Field("url", &ExtendResInfo::url)
      .Field("localPath", &ExtendResInfo::localPath)
      .Field("version", &ExtendResInfo::version)
      .Field("md5", &ExtendResInfo::md5)
      .Field("updateType", &ExtendResInfo::updateType);
}

void RegisterSummaryRecords() {
  Register<IconInfo, AdPicInfo, BannerInfo, PackResInfo, MainAppResInfo, AppResInfo, HotfixInfo,
           ExtendResInfo>();
  RegisterEnum<UpdateType>(
      {{"None", UpdateType::None}, {"Delete", UpdateType::Delete}, {"Update", UpdateType::Update}});
}

}  // namespace playpen
