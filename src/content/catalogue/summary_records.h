#pragma once

#include "foundation/vocabulary.h"

// The parts of the server's summary. The local catalogue stores some of them too.

namespace playpen {

struct IconInfo : Record {
  std::string filename;
  std::int64_t version = 0;

  static void Describe(ClassBuilder<IconInfo>& type);
};

struct AdPicInfo : Record {
  std::string type = "image";  ///< Or "video".
  std::string filename;
  std::int64_t version = 0;
  std::string subtype;

  static void Describe(ClassBuilder<AdPicInfo>& type);
};

/// The banner of another app.
struct BannerInfo : Record {
  std::string app;
  std::string url_prefix;
  std::string filename;
  int version = 0;

  static void Describe(ClassBuilder<BannerInfo>& type);
};

/// What the summary says of every pack.
struct PackResInfo : Record {
  std::int64_t version = 0;
  std::string md5_AssetBundle;
  std::string md5_ResourcesManifest_cfg;
  std::string url_prefix;
  std::string ab_urlprefix;

  static void Describe(ClassBuilder<PackResInfo>& type);
};

struct MainAppResInfo : PackResInfo {
  std::string minVersion;

  static void Describe(ClassBuilder<MainAppResInfo>& type);
};

/// One mini-game.
struct AppResInfo : PackResInfo {
  std::string minMainVersion;
  Ref<IconInfo> icon;
  std::vector<Ref<AdPicInfo>> adPic;
  std::string showName;

  static void Describe(ClassBuilder<AppResInfo>& type);
};

/// A zip archive to lay over the packs, and a Lua command to run afterwards.
struct HotfixInfo : Record {
  std::string url;
  std::string luaCmd;

  static void Describe(ClassBuilder<HotfixInfo>& type);
};

enum class UpdateType { None, Delete, Update };

/// A single file outside the bundles.
struct ExtendResInfo : Record {
  std::string url;  ///< Of its folder.
  std::string localPath;
  std::int64_t version = 0;
  std::string md5;
  UpdateType updateType = UpdateType::None;

  static void Describe(ClassBuilder<ExtendResInfo>& type);
};

void RegisterSummaryRecords();

}  // namespace playpen
